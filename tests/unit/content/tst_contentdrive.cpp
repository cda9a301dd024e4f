/*
 * Tests how a published content drive is found, accepted and read: path checks, the choice of the
 * drive folder, decryption of Base64 cipher text, and the match of the stored language and board
 * against the drive's catalogue. A typical test adds files to a ContentDrive inside a sandbox,
 * publishes it, installs a cipher, chooses the folder through PathMgr and then reads through
 * LocalApiService or ContentMgr. That order matters, because reading needs both the chosen folder
 * and the cipher. The chosen folder, the app data, the cipher and the catalogues are shared by the
 * whole process, so each test starts with a reset.
 */
#include "ContentDrive.h"
#include "services/decryption/DataFileText.h"

#include "config/ConfigReader.h"
#include "services/api/LocalApiService.h"
#include "services/database/Database.h"
#include "services/decryption/ContentCipher.h"
#include "services/decryption/DecryptionService.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/PathMgr.h"
#include "support/TestSupport.h"
#include "util/Json.h"
#include "util/constants/Constants.h"
#include "services/content/EndpointConstants.h"

#include <QDir>
#include <QTest>

using TestSupport::Sandbox;

namespace {
// "cbse" is listed only under english and "up" only under hindi, so a board paired with the other
// language has to fail in driveCheck.
const QByteArray kBoards = "{\"Boards\": {\"english\": [{\"id\": \"cbse\", \"name\": \"CBSE\"}],"
                           " \"hindi\": [{\"id\": \"up\", \"name\": \"UP Board\"}]}}";

// Blocks until the asynchronous read is done and hands back either the parsed object or the error
// text, so a row can compare both outcomes.
Either<boost::json::object> fetch(const QString &path) { return TestSupport::wait(LocalApiService::fetchFile(path)); }
} // namespace

// Qt Test runs a slot once for each row of its _data twin, and calls init() before each of those
// runs.
class TestContentDrive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Tests such as setOfflineContentPathRejects and driveCheckWithoutCatalogueIsFalse compare
    // against an empty state, so they depend on this reset and would otherwise see the folder or
    // boards of the test before.
    void init() { resetContentState(); }

    void validateContentPath_data()
    {
        QTest::addColumn<QString>("path"); // "<drive>" stands for a published drive
        QTest::addColumn<bool>("valid");
        QTest::newRow("published drive") << "<drive>" << true;
        // The separator at the end must not hide the marker, since a drive root is itself a path
        // that ends with one.
        QTest::newRow("trailing separator") << "<drive>/" << true;
        QTest::newRow("blank") << "   " << false;
        QTest::newRow("empty") << "" << false;
        // The sandbox folder exists but has no marker of its own, so mere existence of a folder is
        // not enough.
        QTest::newRow("folder without marker") << "<sandbox>" << false;
        QTest::newRow("missing folder") << "<sandbox>/nowhere" << false;
    }

    void validateContentPath()
    {
        QFETCH(QString, path);
        QFETCH(bool, valid);
        Sandbox sandbox;
        const QString drive = ContentDrive(sandbox).publish();
        // The rows are built before a sandbox exists, so real paths can only be filled in here.
        // The blank and empty rows hold no placeholder and pass through unchanged.
        path.replace(QStringLiteral("<drive>"), drive).replace(QStringLiteral("<sandbox>"), sandbox.dir());
        QCOMPARE(PathMgr::validateContentPath(path), valid);
    }

    void driveRootMarkerIsLookedUpBelowTheRoot()
    {
        // A drive root ends with the separator; the marker is looked up right below it.
        Sandbox sandbox;
        const QString drive = ContentDrive(sandbox).publish();
        const QString root = drive + Constants::sp();
        // Guards the literal expected below, which is written with a forward slash.
        QVERIFY(root.endsWith(QLatin1Char('/')));
        TestSupport::wait(PathMgr::setOfflineContentPath(root));
        QCOMPARE(Database::appData().offlineContentPath, root);
        // The root already ends with a slash and another is added when the path is joined, hence
        // the double slash. The path is kept as joined and not tidied, and the file system reads
        // "//" as one separator.
        QCOMPARE(PathMgr::offlineTabPath(), drive + QStringLiteral("//.Tarsel_content/offlinetab"));
        // The prefix follows the folder chosen above, so the joined path, double slash included,
        // must lead to a real file.
        QVERIFY(QFileInfo(EndpointConstants::prefix() + DriveFolders::kMarker).isFile());
    }

    void setOfflineContentPathRejects_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << "" << "Kindly select a path first";
        // Spaces are not trimmed to an empty path: they count as a chosen folder without a drive
        // and get the second message, not "Kindly select a path first".
        QTest::newRow("blank") << "  " << "The Application is unable to locate files at your selected location. Please select again";
        QTest::newRow("no marker") << "<sandbox>" << "The Application is unable to locate files at your selected location. Please select again";
    }

    void setOfflineContentPathRejects()
    {
        QFETCH(QString, path);
        QFETCH(QString, error);
        Sandbox sandbox;
        path.replace(QStringLiteral("<sandbox>"), sandbox.dir());
        QCOMPARE(failureOf(PathMgr::setOfflineContentPath(path)), error);
        // A refused path must leave no trace, neither in the stored app data nor in the active
        // folder. Both are empty before the call.
        QCOMPARE(Database::appData().offlineContentPath, QString());
        QCOMPARE(PathMgr::offlineTabPath(), QString());
    }

    void startUpTakesTheStoredFolderOnlyWhenValid()
    {
        Sandbox sandbox;
        const QString drive = ContentDrive(sandbox).publish();
        // Writes the folder straight into the app data, past the check in setOfflineContentPath,
        // as if a drive stored earlier had since lost its marker.
        Database::updateAppData(Database::appData().copyWith({.offlineContentPath = sandbox.dir()}));
        TestSupport::wait(PathMgr::init());
        // An invalid stored folder is passed over without a failure, and the offline path just
        // stays empty.
        QCOMPARE(PathMgr::offlineTabPath(), QString());
        Database::updateAppData(Database::appData().copyWith({.offlineContentPath = drive}));
        TestSupport::wait(PathMgr::init());
        // This drive path has no separator at its end, so a single slash is expected, unlike in
        // the drive root test above.
        QCOMPARE(PathMgr::offlineTabPath(), QDir(drive).filePath(QStringLiteral(".Tarsel_content/offlinetab")));
    }

    // Encrypted drives hold only cipher text; plain drives only JSON objects. Each side rejects
    // the other's files with a clear error and never throws.
    void readsDataFiles_data()
    {
        QTest::addColumn<bool>("encryptedDrive");
        QTest::addColumn<bool>("encryptedConfig");
        QTest::addColumn<QByteArray>("rawFile"); // written after publishing, as it is
        QTest::addColumn<QString>("result");     // "ok" or the start of the error

        QTest::newRow("encrypted") << true << true << QByteArray() << "ok";
        QTest::newRow("plain") << false << false << QByteArray() << "ok";
        // The file starts with "{", which is not in the Base64 alphabet, so it is refused before
        // anything is decrypted.
        QTest::newRow("plain file on encrypted config") << false << true << QByteArray() << "The content file is not valid Base64";
        // Well-formed JSON is not enough, because the callers expect an object at the top level.
        QTest::newRow("plain array") << false << false << QByteArray("[1, 2]") << "The JSON text is not an object";
        QTest::newRow("plain malformed") << false << false << QByteArray("{\"a\":") << "FormatException";
        // Twenty Base64 characters decode to 20 / 4 * 3 = 15 bytes. That is valid Base64 but not a
        // multiple of the 16-byte AES block, so the length check reports it.
        QTest::newRow("cut cipher text") << true << true << QByteArray("AAAAAAAAAAAAAAAAAAAA") << "The encrypted length 15";
        // QByteArray("") is empty but not null, so the test does write it, while QByteArray()
        // leaves the published file alone. Zero is a multiple of 16 yet still refused, since
        // PKCS#7 padding makes even an empty text one block long.
        QTest::newRow("empty file") << true << true << QByteArray("") << "The encrypted length 0";
        // Thirty-two bytes are two whole blocks of valid Base64, so only the padding found after
        // decryption can give the file away.
        QTest::newRow("bad padding") << true << true << QByteArray(32, '\x07').toBase64() << "Invalid padding";
        // "oversized" is a signal to the test body, not file content: it makes the body grow the
        // file in place of writing bytes.
        QTest::newRow("file over the size cap") << true << true << QByteArray("oversized") << "The data file";
    }

    void readsDataFiles()
    {
        QFETCH(bool, encryptedDrive);
        QFETCH(bool, encryptedConfig);
        QFETCH(QByteArray, rawFile);
        QFETCH(QString, result);
        Sandbox sandbox;
        // The first flag decides how the drive is written and the second, given to installCipher,
        // what the reader expects. Keeping them apart lets a row mix the two.
        ContentDrive drive(sandbox, encryptedDrive);
        drive.add(QStringLiteral("offlinetab/BoardsDB.txt"), kBoards);
        const QString folder = drive.publish();
        ContentDrive::installCipher(encryptedConfig);
        // The folder has to be chosen before boardDB() is used below, because the path it returns
        // lies in the chosen drive.
        TestSupport::wait(PathMgr::setOfflineContentPath(folder));
        if (rawFile == "oversized") {
            // A sparse file one byte over the cap: nothing of it needs to be written or read.
            QFile file(EndpointConstants::boardDB());
            QVERIFY(file.resize(DataFileText::kMaxBytes + 1));
        } else if (!rawFile.isNull()) {
            // writeFile() takes a path relative to the sandbox, so the absolute path of the boards
            // file is converted first. This replaces the published file.
            sandbox.writeFile(QDir(sandbox.dir()).relativeFilePath(EndpointConstants::boardDB()), rawFile);
        }

        const auto read = fetch(EndpointConstants::boardDB());
        if (result == QLatin1String("ok")) {
            QVERIFY2(read.has_value(), problemOf(read));
            // Both sides go through the same serialiser, so the comparison is about content and
            // not about spacing in the file.
            QCOMPARE(Json::serialize(*read), Json::serialize(Json::parse(kBoards)));
        } else {
            QVERIFY(!read.has_value());
            // Only the start is compared, since messages may go on with details that a row does
            // not spell out.
            QVERIFY2(read.error().startsWith(result), qPrintable(read.error()));
        }
    }

    void missingFileIsFileNotFound()
    {
        Sandbox sandbox;
        const QString folder = ContentDrive(sandbox, false).add(QStringLiteral("offlinetab/BoardsDB.txt"), kBoards).publish();
        ContentDrive::installCipher(false);
        // No content folder chosen yet: no data file is read, wherever the path points.
        QCOMPARE(failureOf(LocalApiService::getDataJSON(EndpointConstants::boardDB())), QStringLiteral("File not found"));
        TestSupport::wait(PathMgr::setOfflineContentPath(folder));
        // The same file that was refused a moment ago is now readable, which shows that the
        // missing folder caused the first error and not the file.
        QVERIFY(fetch(EndpointConstants::boardDB()).has_value());
        // The classes file was not added to this drive. Its absence gives the same text as having
        // no folder at all.
        QCOMPARE(fetch(EndpointConstants::classesDB()).error(), QStringLiteral("File not found"));
    }

    void cipherDerivation()
    {
        // First 32 lowercase hex digits of SHA-256("abc"), as bytes; the vector byte per char.
        QCOMPARE(ContentCipher::deriveKey(QStringLiteral("abc")), QByteArray("ba7816bf8f01cfea414140de5dae2223"));
        // Each character gives its low byte: "A" is 0x41, U+0100 becomes 0x00 and U+00E9 becomes
        // 0xE9. The explicit length 3 is needed because the expected bytes contain a zero, which
        // would otherwise end the string.
        QCOMPARE(ContentCipher::deriveIv(QStringLiteral("AĀé")), QByteArray("A\x00\xe9", 3));

        Config config;
        config.decpass = QStringLiteral("pass");
        // Nine characters give nine bytes, while AES in CBC mode needs a vector of 16.
        config.initvector = QStringLiteral("too short");
        ConfigReader::setConfigForTesting(config);
        TestSupport::wait(DecryptionService::loadService());
        // The unusable vector must come back as an error value from each later decryption, not as
        // a crash or an exception.
        const auto result = TestSupport::wait(DecryptionService::decrypt(QStringLiteral("AAAA")));
        QCOMPARE(result.error(), QStringLiteral("The content cipher is not initialised"));
    }

    void cipherRoundTripsEveryLength()
    {
        const QByteArray key = ContentCipher::deriveKey(ContentDrive::kPass);
        const QByteArray iv = ContentCipher::deriveIv(ContentDrive::kIv);
        // Lengths 0 to 49 go through all PKCS#7 paddings of 1 to 16 bytes and give cipher texts of
        // 16, 32, 48 and 64 bytes. In Base64 those end with two, one, no and two "=" signs.
        for (int length = 0; length < 50; ++length) { // every padding of both Base64 and PKCS#7
            const QByteArray plain(length, char('a' + length % 26));
            const QByteArray text = ContentCipher::encrypt(plain, key, iv);
            QCOMPARE(QByteArray::fromBase64(text).size() % 16, 0);
            QCOMPARE(ContentCipher::decrypt(text, key, iv).value(), plain);
        }
    }

    void cipherRejectsLooseBase64_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The 8 plain bytes are padded to one block of 16, which is 24 Base64 characters ending in
        // "==". So the row that drops the padding really changes the text.
        const QByteArray valid = ContentCipher::encrypt("{\"a\": 1}", ContentCipher::deriveKey(ContentDrive::kPass),
                                                        ContentCipher::deriveIv(ContentDrive::kIv));
        // QByteArray::fromBase64() skips characters it does not know by default, so this row and
        // the next would decode to the right bytes with it. The cipher has to be stricter than
        // that.
        QTest::newRow("trailing line break") << valid + "\n";
        QTest::newRow("inner space") << valid.left(8) + " " + valid.mid(8);
        QTest::newRow("padding dropped") << QByteArray(valid).replace('=', "");
        // A is replaced too, in case the cipher text has neither + nor /. Whoever changes the key,
        // vector or plain text must keep at least one of the three characters in the result, or
        // the row becomes valid Base64.
        QTest::newRow("url alphabet") << QByteArray(valid).replace('+', '-').replace('/', '_').replace('A', '-');
        // The length of 24 is a whole number of groups, so only the place of the "=" is wrong.
        QTest::newRow("padding inside") << QByteArray("AB=CABCDABCDABCDABCDABCD");
        // A last group with a single character carries 6 bits, too few for one byte.
        QTest::newRow("three pads") << QByteArray("ABCDABCDABCDABCDABCDA===");
    }

    void cipherRejectsLooseBase64()
    {
        QFETCH(QByteArray, text);
        const auto result = ContentCipher::decrypt(text, ContentCipher::deriveKey(ContentDrive::kPass),
                                                   ContentCipher::deriveIv(ContentDrive::kIv));
        // One message for all rows shows that each stops at the Base64 check and does not get as
        // far as length or padding.
        QCOMPARE(result.error(), QStringLiteral("The content file is not valid Base64 text"));
    }

    // Data files are decrypted as they are read, in pieces cut anywhere; every cut gives the
    // plain bytes and the verdict of the whole text, and the verdicts keep their order (Base64
    // anywhere before length before padding).
    void cipherGivesTheWholeTextsVerdictInPieces_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("result"); // "ok" or the start of the error
        const QByteArray key = ContentCipher::deriveKey(ContentDrive::kPass);
        const QByteArray iv = ContentCipher::deriveIv(ContentDrive::kIv);
        // The plain text is 300 + 12 bytes in UTF-8, padded to 320, which makes 428 Base64
        // characters with one "=" at the end. The rows below cut and patch that text, so their
        // offsets depend on this size.
        const QByteArray valid = ContentCipher::encrypt(QByteArray(300, 'x') + "{\"a\": \"ॐ\"}", key, iv);
        QTest::newRow("valid") << valid << "ok";
        QTest::newRow("valid, one pad") << ContentCipher::encrypt(QByteArray(17, 'y'), key, iv) << "ok";
        // The 24 characters would decode to 18 bytes, so both the alphabet and the length are
        // wrong. The Base64 error has to win.
        QTest::newRow("stray character early, bad length") << "AB*D" + valid.left(20) << "The content file is not valid Base64";
        QTest::newRow("padding in the middle") << valid.left(40) + "AB==" + valid.mid(40) << "The content file is not valid Base64";
        // Only the very last group is bad, so the error shows up after the earlier blocks have
        // already gone through.
        QTest::newRow("last group broken") << valid.chopped(4) + "A=B=" << "The content file is not valid Base64";
        QTest::newRow("not whole groups") << valid.chopped(1) << "The content file is not valid Base64";
        // 424 characters are whole groups but decode to 318 bytes, which is not a multiple of 16.
        QTest::newRow("cut at a group") << valid.chopped(4) << "The encrypted length";
        // The replacement also stands for 5 bytes, so the length stays at 320 and only the content
        // of the last block is damaged.
        QTest::newRow("damaged last block") << valid.chopped(8) + "AAAAAAA=" << "Invalid padding";
    }

    void cipherGivesTheWholeTextsVerdictInPieces()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, result);
        const QByteArray key = ContentCipher::deriveKey(ContentDrive::kPass);
        const QByteArray iv = ContentCipher::deriveIv(ContentDrive::kIv);
        // Decrypting the text in one call gives the reference that each way of cutting it must
        // match.
        const auto whole = ContentCipher::decrypt(text, key, iv);
        if (result == QLatin1String("ok"))
            QVERIFY2(whole.has_value(), problemOf(whole));
        else
            QVERIFY2(!whole && whole.error().startsWith(result), problemOf(whole));
        // Sizes 1, 3, 5 and 17 cut inside the four-character groups of Base64, 4 cuts exactly
        // between them, and 4096 hands over the whole text at once.
        for (qsizetype piece : {1, 3, 4, 5, 17, 4096}) {
            QByteArray plain;
            ContentCipher::Decryptor decryptor(key, iv, [&plain](const char *data, std::size_t size) {
                plain.append(data, qsizetype(size));
            });
            for (qsizetype at = 0; at < text.size(); at += piece) {
                // A false return ends the feeding early. The last piece is shortened to what is
                // left of the text.
                if (!decryptor.write(text.constData() + at, std::size_t(std::min(piece, text.size() - at))))
                    break;
            }
            // finish() is called even after write() gave up, since it delivers the verdict. The
            // verdict must equal that of the whole text although the rest was not fed in.
            const auto done = decryptor.finish();
            QCOMPARE(done.has_value(), whole.has_value());
            // The collected bytes are compared only on success. On failure only the error text
            // counts.
            if (whole)
                QCOMPARE(plain, *whole);
            else
                QCOMPARE(done.error(), whole.error());
        }
    }

    void questionFileName_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("hindi") << "hindi" << "Class7Hindi_questions.txt";
        QTest::newRow("english") << "english" << "Class7questions.txt";
        // The language is compared with its case, so "Hindi" falls through to the name without a
        // language.
        QTest::newRow("Hindi capitalised is not hindi") << "Hindi" << "Class7questions.txt";
    }

    void questionFileName()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QCOMPARE(EndpointConstants::questionFileName(QStringLiteral("7"), language), name);
        // Unlike question files, class files carry any language in their name, as in
        // Class11_sciencehindi.txt.
        QCOMPARE(EndpointConstants::classFileName(QStringLiteral("11_science"), language),
                 QStringLiteral("Class11_science%1.txt").arg(language));
        // The class id becomes part of a file name, so one that could climb out of the folder must
        // throw.
        QVERIFY_THROWS_EXCEPTION(Failure, EndpointConstants::classFileName(QStringLiteral("../x"), language));
    }

    void driveCheck_data()
    {
        QTest::addColumn<QString>("storedLanguage");
        QTest::addColumn<QString>("board");
        QTest::addColumn<QByteArray>("appLanguage");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("languageAfter");

        const QByteArray english = "{\"Language\": {\"name\": \"english\"}}";
        // With no stored language, the one in the drive's AppLanguage.txt is taken over and kept
        // in the app data.
        QTest::newRow("language from the drive") << "" << "cbse" << english << true << "english";
        QTest::newRow("stored language wins") << "hindi" << "up" << english << true << "hindi";
        // "cbse" exists on the drive, but only in the english list, and the stored hindi is not
        // changed to make it fit.
        QTest::newRow("board of another language") << "hindi" << "cbse" << english << false << "hindi";
        // The language is still taken from the drive although the check fails on the missing
        // board.
        QTest::newRow("empty board") << "" << "" << english << false << "english";
        QTest::newRow("drive without language") << "" << "cbse" << QByteArray("{}") << false << "";
        // A number in place of the name counts as no language at all: the check is false and
        // nothing is stored.
        QTest::newRow("language not a text") << "" << "cbse" << QByteArray("{\"Language\": {\"name\": 5}}") << false << "";
    }

    void driveCheck()
    {
        QFETCH(QString, storedLanguage);
        QFETCH(QString, board);
        QFETCH(QByteArray, appLanguage);
        QFETCH(bool, valid);
        QFETCH(QString, languageAfter);
        Sandbox sandbox;
        ContentDrive drive(sandbox);
        drive.add(QStringLiteral("offlinetab/BoardsDB.txt"), kBoards).add(QStringLiteral("offlinetab/AppLanguage.txt"), appLanguage);
        const QString folder = drive.publish();
        drive.installCipher();
        Database::updateAppData(Database::appData().copyWith({.language = storedLanguage, .appBoardID = board}));
        TestSupport::wait(PathMgr::setOfflineContentPath(folder));
        // Loads the catalogues from the chosen drive. It needs the cipher and the folder set
        // above, and the check below works on what it loaded.
        TestSupport::wait(ContentMgr::initContent());

        QCOMPARE(TestSupport::wait(PathMgr::verifyOfflineTabwithAppID()), valid);
        QCOMPARE(Database::appData().language, languageAfter);
    }

    void driveCheckWithoutCatalogueIsFalse()
    {
        Database::updateAppData(Database::appData().copyWith({.language = QStringLiteral("english"), .appBoardID = QStringLiteral("cbse")}));
        // No catalogue has been loaded here, so even a matching language and board must give
        // false.
        QVERIFY(!TestSupport::wait(PathMgr::verifyOfflineTabwithAppID()));
        // Here english holds a single board object in place of a list. The id matches, but the
        // wrong shape must give false and not throw.
        ContentMgr::boardsDB = Json::parseObject(QByteArray("{\"Boards\": {\"english\": {\"id\": \"cbse\"}}}"));
        QVERIFY(!TestSupport::wait(PathMgr::verifyOfflineTabwithAppID()));
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestContentDrive)
#include "tst_contentdrive.moc"
