/*
 * Tests the encrypted media file format, a fixed-size header followed by an AES-256-CTR body as
 * long as the plain file. encryptFile() writes such a file, and Reader checks the key when it
 * opens one and then decrypts any byte range. The tests cover random access, repeatable output,
 * refusal of wrong keys and files, and agreement with the openssl tool.
 */
#include "services/decryption/MediaCipher.h"
#include "support/TestSupport.h"
#include "util/Failure.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

using TestSupport::Sandbox;

namespace {
// The seed is fixed, so each run works on the same bytes and a failure can be repeated.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (auto &b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

// A file that cannot be opened gives an empty array, which then fails the comparison with the
// expected bytes.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestMediaCipher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void randomRangesEqualThePlainBytes()
    {
        Sandbox sandbox;
        // The size leaves 7 bytes over after the last whole 16-byte block, so the partial block at
        // the end is read as well.
        const QByteArray plain = randomBytes(300'007, 1);
        const QString plainPath = sandbox.writeFile(QStringLiteral("plain.mp4"), plain);
        const QString encrypted = sandbox.path(QStringLiteral("video.mp4"));
        const QByteArray key = MediaCipher::deriveKey(QStringLiteral("pass-phrase-of-test"));
        MediaCipher::encryptFile(plainPath, encrypted, key);

        QVERIFY(MediaCipher::isMediaFile(encrypted));
        // Both files are named .mp4, so the content has to decide and not the name.
        QVERIFY(!MediaCipher::isMediaFile(plainPath));
        MediaCipher::Reader reader(encrypted, key);
        QCOMPARE(reader.size(), plain.size());
        // Without this check, an encryption and a reader that both did nothing would pass the
        // range tests.
        QVERIFY(readFile(encrypted).mid(MediaCipher::kHeaderSize, 4096) != plain.left(4096));

        QRandomGenerator generator(7);
        for (int i = 0; i < 200; ++i) {
            // Offsets fall anywhere inside a block, and ranges near the end may run past it. mid()
            // cuts those short, and the reader has to do the same.
            const qint64 offset = generator.bounded(plain.size());
            const qint64 length = generator.bounded(1, 70'000);
            QCOMPARE(reader.read(offset, length), plain.mid(offset, length));
        }
        QCOMPARE(reader.read(0, plain.size()), plain);
        QCOMPARE(reader.read(plain.size() - 1, 100), plain.right(1));
        // Reading exactly at the end gives an empty result, not a failure.
        QCOMPARE(reader.read(plain.size(), 10), QByteArray());
    }

    void sameFileSameBytesOtherFileOtherStream()
    {
        Sandbox sandbox;
        const QByteArray key = MediaCipher::deriveKey(QStringLiteral("p"));
        const QString a = sandbox.writeFile(QStringLiteral("a"), randomBytes(1000, 2));
        const QString b = sandbox.writeFile(QStringLiteral("b"), randomBytes(1000, 3));
        MediaCipher::encryptFile(a, sandbox.path(QStringLiteral("a1")), key);
        MediaCipher::encryptFile(a, sandbox.path(QStringLiteral("a2")), key);
        MediaCipher::encryptFile(b, sandbox.path(QStringLiteral("b1")), key);
        // The counter in the header cannot be random, or two encryptions of one file would differ.
        QCOMPARE(readFile(sandbox.path(QStringLiteral("a1"))), readFile(sandbox.path(QStringLiteral("a2"))));
        // Bytes 5 to 20 of the header hold the starting counter. It must differ between contents,
        // because in CTR mode the same key and counter give the same key stream, and combining two
        // such files would cancel it out. Both files have 1000 bytes, so size alone cannot tell
        // them apart.
        QVERIFY(readFile(sandbox.path(QStringLiteral("a1"))).mid(5, 16) != readFile(sandbox.path(QStringLiteral("b1"))).mid(5, 16));
    }

    void readerRejectsOtherKeysAndFiles()
    {
        Sandbox sandbox;
        const QString plain = sandbox.writeFile(QStringLiteral("plain"), randomBytes(100, 4));
        MediaCipher::encryptFile(plain, sandbox.path(QStringLiteral("enc")), MediaCipher::deriveKey(QStringLiteral("one")));
        // CTR mode has no padding that could reveal a wrong key and would just return noise, so
        // the constructor itself has to refuse it.
        QVERIFY_THROWS_EXCEPTION(Failure, MediaCipher::Reader(sandbox.path(QStringLiteral("enc")), MediaCipher::deriveKey(QStringLiteral("two"))));
        QVERIFY_THROWS_EXCEPTION(Failure, MediaCipher::Reader(plain, MediaCipher::deriveKey(QStringLiteral("one"))));
        QVERIFY_THROWS_EXCEPTION(Failure, MediaCipher::Reader(sandbox.path(QStringLiteral("none")), MediaCipher::deriveKey(QStringLiteral("one"))));
    }

    // The body is standard AES-256-CTR from the header's counter: any AES-CTR implementation
    // (here the openssl tool) decrypts it, so a media server may be written in anything.
    void bodyIsStandardCtr()
    {
        Sandbox sandbox;
        const QByteArray plain = randomBytes(5000, 5);
        const QString plainPath = sandbox.writeFile(QStringLiteral("plain"), plain);
        const QByteArray key = MediaCipher::deriveKey(QStringLiteral("pass"));
        MediaCipher::encryptFile(plainPath, sandbox.path(QStringLiteral("enc")), key);
        const QByteArray file = readFile(sandbox.path(QStringLiteral("enc")));
        // The header is cut off, since openssl expects nothing but cipher text.
        const QString body = sandbox.writeFile(QStringLiteral("body"), file.mid(MediaCipher::kHeaderSize));

        QProcess openssl;
        // openssl takes key and counter as hex digits. The test needs the tool on the search path.
        openssl.start(QStringLiteral("openssl"),
                      {"enc", "-d", "-aes-256-ctr", "-K", QString::fromLatin1(key.toHex()), "-iv",
                       QString::fromLatin1(file.mid(5, 16).toHex()), "-in", body});
        // Also false when the tool could not be started, so a machine without openssl fails here.
        QVERIFY(openssl.waitForFinished());
        QCOMPARE(openssl.exitCode(), 0);
        QCOMPARE(openssl.readAllStandardOutput(), plain);
    }
};

QTEST_GUILESS_MAIN(TestMediaCipher)
#include "tst_mediacipher.moc"
