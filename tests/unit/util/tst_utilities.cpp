/*
 * Tests the zip decoder behind animation assets, the recolouring of SVG icons and the lookup of
 * asset and configuration folders. makeZip builds archives in memory byte by byte, so a test can
 * choose the order, name and compression of the entries and then damage single header fields at
 * known offsets. The data-driven tests pair a _data method that fills a table with a method that
 * runs once per row. Tests that set an asset root or cache folder change state held outside the
 * test object, so they clear it as their last step.
 */
#include "util/AssetBundle.h"
#include "state/shell/Utilities.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

namespace {

struct ZipEntry {
    QByteArray name;
    QByteArray content;
    bool deflate = false;
};

QByteArray le16(quint16 v)
{
    // Zip header fields are little-endian, so the bytes are laid out the same on any host: 20
    // becomes 14 00 in hexadecimal.
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray rawDeflate(const QByteArray &in)
{
    z_stream s{};
    // Negative window bits make zlib write a bare deflate stream, without its own header and
    // checksum, which is what zip method 8 holds.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the output can reach, so one deflate call with Z_FINISH
    // has room to complete, and the spare bytes are cut off afterwards.
    QByteArray out(qsizetype(deflateBound(&s, uLong(in.size()))), 0);
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    s.avail_in = uInt(in.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.truncate(qsizetype(s.total_out));
    deflateEnd(&s);
    return out;
}

// A zip archive as common tools write it: local headers with the data, then the central
// directory, then the end record.
QByteArray makeZip(const QList<ZipEntry> &entries)
{
    QByteArray body, directory;
    for (const auto &e : entries) {
        const QByteArray data = e.deflate ? rawDeflate(e.content) : e.content;
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(e.content.constData()), uInt(e.content.size())));
        const quint16 method = e.deflate ? 8 : 0;
        // The 26 bytes both headers share, from the version needed to the extra-field length. They
        // follow the 4-byte signature in the local header, but the signature and a 2-byte version
        // in the directory, so the method field lies at offset 8 in the one and 10 in the other.
        const QByteArray common = le16(20) + le16(0) + le16(method) + le16(0) + le16(0) + le32(crc)
            + le32(quint32(data.size())) + le32(quint32(e.content.size())) + le16(quint16(e.name.size())) + le16(0);
        // Runs before body grows, because body.size() is at this point the offset of this entry's
        // local header: 0 for the first entry.
        directory += le32(0x02014b50) + le16(20) + common + le16(0) + le16(0) + le16(0) + le32(0)
            + le32(quint32(body.size())) + e.name;
        body += le32(0x04034b50) + common + e.name + data;
    }
    // The end record takes 22 bytes, with the entry counts, directory size, directory offset and a
    // comment length of 0. The directory starts right after body, so its offset is body.size().
    return body + directory + le32(0x06054b50) + le16(0) + le16(0) + le16(quint16(entries.size()))
        + le16(quint16(entries.size())) + le32(quint32(directory.size())) + le32(quint32(body.size())) + le16(0);
}

const QByteArray kAnimation = QByteArrayLiteral("{\"v\":\"5.5.2\",\"fr\":30,\"ip\":0,\"op\":60,\"w\":10,\"h\":10,\"layers\":[]}");

} // namespace

class TstUtilities : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void customDecoder_data();
    void customDecoder();
    void corruptArchives_data();
    void corruptArchives();
    void zippedAnimationAssetIsCachedAsJson();
    void tintedSvgTakesOneColour();
    void installationLayout_data();
    void installationLayout();
    void configurationNamesGoToTheConfigurationFolder();
};

void TstUtilities::customDecoder_data()
{
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QByteArray>("expected"); // the animation, or a fragment of the error
    QTest::addColumn<bool>("ok");

    const QByteArray picture(300, 'p');
    QTest::newRow("animation after an image, deflated")
        << makeZip({{"images/img_0.png", picture, false}, {"animations/intro.json", kAnimation, true}}) << kAnimation << true;
    QTest::newRow("stored animation")
        << makeZip({{"manifest.json", "{}", true}, {"animations/intro.json", kAnimation, false}}) << kAnimation << true;
    QTest::newRow("first of two animations")
        << makeZip({{"animations/a.json", kAnimation, true}, {"animations/b.json", "{\"b\":1}", true}}) << kAnimation << true;
    // Each entry has its own reason to be passed over: manifest.json lies outside animations/,
    // readme.txt is not JSON, and the last has animations/ below another folder instead of at the
    // top of the archive.
    QTest::newRow("no matching entry")
        << makeZip({{"manifest.json", "{}", false}, {"animations/readme.txt", "x", false}, {"x/animations/a.json", "{}", false}})
        << QByteArray("no animation") << false;
    QTest::newRow("empty archive") << makeZip({}) << QByteArray("no animation") << false;
}

void TstUtilities::customDecoder()
{
    QFETCH(QByteArray, zip);
    QFETCH(QByteArray, expected);
    QFETCH(bool, ok);
    const auto result = Utilities::customDecoder(zip);
    // A mismatch leaves the method here, so the value or the error below is read only when the
    // result holds it.
    QCOMPARE(result.has_value(), ok);
    if (ok)
        QCOMPARE(*result, expected);
    else
        QVERIFY2(result.error().contains(QString::fromUtf8(expected)), qPrintable(result.error()));
}

void TstUtilities::corruptArchives_data()
{
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QString>("error");

    const QByteArray good = makeZip({{"animations/a.json", kAnimation, true}});
    QTest::newRow("not a zip") << QByteArray("{\"v\":\"5.5.2\"} plainly not an archive") << "no end of central directory";
    QTest::newRow("empty input") << QByteArray() << "no end of central directory";
    // Leaves 12 of the end record's 22 bytes: the signature is still there, but the record is
    // incomplete.
    QTest::newRow("cut before the end record") << good.left(good.size() - 10) << "no end of central directory";

    QByteArray damagedData = good;
    // The first match is the name in the local header; its 17 characters are skipped, then 4 bytes
    // of the compressed stream.
    const qsizetype data = good.indexOf("animations/a.json") + 17 + 4; // inside the deflated data
    damagedData[data] = char(damagedData[data] ^ 0x5A);
    QTest::newRow("damaged data") << damagedData << "Not a readable zip archive";

    QByteArray wrongOffset = good;
    const qsizetype end = wrongOffset.lastIndexOf(QByteArray::fromHex("504b0506"));
    // The directory offset stands 16 bytes into the end record; this value points far beyond the
    // small archive.
    qToLittleEndian<quint32>(0x7FFF0000, wrongOffset.data() + end + 16);
    QTest::newRow("directory out of bounds") << wrongOffset << "central directory out of bounds";

    QByteArray unknownMethod = makeZip({{"animations/a.json", kAnimation, false}});
    unknownMethod[8] = 14; // LZMA in the local header...
    // Both headers get the same method, so they still agree with each other and the decoder meets
    // an unknown method rather than a mismatch.
    unknownMethod[unknownMethod.indexOf(QByteArray::fromHex("504b0102")) + 10] = 14; // ...and the directory
    QTest::newRow("unsupported method") << unknownMethod << "compression method 14";
}

void TstUtilities::corruptArchives()
{
    QFETCH(QByteArray, zip);
    QFETCH(QString, error);
    const auto result = Utilities::customDecoder(zip);
    QVERIFY(!result);
    QVERIFY2(result.error().contains(error), qPrintable(result.error()));
}

// A zipped package becomes a JSON file the animation player can open; a plain JSON asset is
// handed over as it is.
void TstUtilities::zippedAnimationAssetIsCachedAsJson()
{
    QTemporaryDir assets, cache;
    Utilities::setCacheDirForTesting(cache.path());
    AssetBundle::setRootForTesting(assets.path());
    QDir(assets.path()).mkpath(QStringLiteral("assets/animations"));
    QFile zipFile(assets.filePath(QStringLiteral("assets/animations/intro.zip")));
    QVERIFY(zipFile.open(QIODevice::WriteOnly));
    zipFile.write(makeZip({{"images/img_0.png", "png", false}, {"animations/intro.json", kAnimation, true}}));
    zipFile.close();

    const QUrl url = Utilities::animationUrl(QStringLiteral("assets/animations/intro.zip"));
    QVERIFY(url.isLocalFile());
    QVERIFY(url.toLocalFile().startsWith(cache.path()));
    QFile decoded(url.toLocalFile());
    QVERIFY(decoded.open(QIODevice::ReadOnly));
    QCOMPARE(decoded.readAll(), kAnimation);
    QCOMPARE(Utilities::animationUrl(QStringLiteral("assets/animations/intro.zip")), url);

    // plain.json was never written, so a plain asset's URL is built from its path without the file
    // having to exist; a zip that is absent gives an empty URL instead.
    QCOMPARE(Utilities::animationUrl(QStringLiteral("assets/animations/plain.json")),
             QUrl::fromLocalFile(assets.filePath(QStringLiteral("assets/animations/plain.json"))));
    QVERIFY(Utilities::animationUrl(QStringLiteral("assets/animations/missing.zip")).isEmpty());

    AssetBundle::setRootForTesting({});
    Utilities::setCacheDirForTesting({});
}

// A monochrome icon drawn in the element's colour: every painted colour becomes the tint, "none"
// stays, and shapes without a fill of their own get it from the root.
void TstUtilities::tintedSvgTakesOneColour()
{
    QTemporaryDir assets;
    AssetBundle::setRootForTesting(assets.path());
    QDir(assets.path()).mkpath(QStringLiteral("assets/images/icons"));
    QFile svg(assets.filePath(QStringLiteral("assets/images/icons/mark.svg")));
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\">"
              "<path d=\"M0 0H9\" fill=\"none\" stroke=\"#0077FF\" stroke-width=\"2\"/>"
              "<rect width=\"4\" height=\"4\" style=\"fill:#FB9E36;fill-opacity:0.5\"/>"
              "<circle r=\"3\"/></svg>");
    svg.close();

    const QUrl url = Utilities::tintedSvgUrl(QStringLiteral("assets/images/icons/mark.svg"), QColor(0x22, 0xC5, 0x9B));
    QVERIFY(url.toString().startsWith(QStringLiteral("data:image/svg+xml;base64,")));
    // Base64 has no comma, so everything after the first comma is the payload.
    const QString tinted = QString::fromUtf8(QByteArray::fromBase64(url.toString().section(QLatin1Char(','), 1).toLatin1()));
    QVERIFY2(tinted.contains(QStringLiteral("<svg fill=\"#22c59b\" fill-opacity=\"1\"")), qPrintable(tinted));
    QVERIFY(tinted.contains(QStringLiteral("fill=\"none\" stroke=\"#22c59b\"")));
    // Only the colour in a style attribute changes; the half opacity beside it is kept.
    QVERIFY(tinted.contains(QStringLiteral("fill:#22c59b;fill-opacity:0.5")));
    QVERIFY(!tinted.contains(QStringLiteral("0077FF")) && !tinted.contains(QStringLiteral("FB9E36")));

    AssetBundle::setRootForTesting({});
}

// Where the program finds its assets and configuration, from the folder it runs from: the build
// tree keeps both beside the program; a system installation keeps the assets below share/ and the
// configuration in the system folder, also when unpacked below a staging root.
void TstUtilities::installationLayout_data()
{
    QTest::addColumn<QStringList>("folders"); // made below a temporary root
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("assetRoot");
    QTest::addColumn<QString>("configurationRoot");

    QTest::newRow("build tree") << QStringList{QStringLiteral("build/bin/assets"), QStringLiteral("build/bin/configuration")}
                                << QStringLiteral("build/bin") << QStringLiteral("build/bin")
                                << QStringLiteral("build/bin/configuration");
    // Here etc/ is beside usr/, not inside it, hence the configuration at etc/velmora; for the
    // /opt/velmora prefix it is expected below the prefix itself.
    QTest::newRow("prefix /usr below a staging root")
        << QStringList{QStringLiteral("usr/bin"), QStringLiteral("usr/share/velmora/assets"), QStringLiteral("etc/velmora")}
        << QStringLiteral("usr/bin") << QStringLiteral("usr/share/velmora") << QStringLiteral("etc/velmora");
    QTest::newRow("prefix /opt/velmora")
        << QStringList{QStringLiteral("opt/velmora/bin"), QStringLiteral("opt/velmora/share/velmora/assets")}
        << QStringLiteral("opt/velmora/bin") << QStringLiteral("opt/velmora/share/velmora")
        << QStringLiteral("opt/velmora/etc/velmora");
    // No assets folder exists in this row, so both roots fall back to the program's folder.
    QTest::newRow("no assets anywhere: beside the program")
        << QStringList{QStringLiteral("usr/bin")} << QStringLiteral("usr/bin") << QStringLiteral("usr/bin")
        << QStringLiteral("usr/bin/configuration");
}

void TstUtilities::installationLayout()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, programDir);
    QFETCH(QString, assetRoot);
    QFETCH(QString, configurationRoot);
    QTemporaryDir root;
    for (const auto &folder : folders)
        QVERIFY(QDir(root.path()).mkpath(folder));

    const auto layout = AssetBundle::locate(root.filePath(programDir));
    QCOMPARE(layout.assetRoot, root.filePath(assetRoot));
    QCOMPARE(layout.configurationRoot, root.filePath(configurationRoot));
}

void TstUtilities::configurationNamesGoToTheConfigurationFolder()
{
    QTemporaryDir root;
    AssetBundle::setRootForTesting(root.path());
    QCOMPARE(AssetBundle::path(QStringLiteral("configuration/debug.json")), root.filePath(QStringLiteral("configuration/debug.json")));
    QCOMPARE(AssetBundle::configurationRoot(), root.filePath(QStringLiteral("configuration")));
    // Begins with the same letters as the configuration folder but is not inside it, so it is an
    // ordinary asset name: the match has to include the slash.
    QCOMPARE(AssetBundle::path(QStringLiteral("configurations.txt")), root.filePath(QStringLiteral("configurations.txt")));
    AssetBundle::setRootForTesting({});
}

// The guiless main creates a QCoreApplication only, so the tests run without a display; QColor
// needs no more.
QTEST_GUILESS_MAIN(TstUtilities)
#include "tst_utilities.moc"
