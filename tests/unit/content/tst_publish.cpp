/*
 * Tests the tool side of a content drive: Publish::encryptDrive() turns a plain source folder into
 * a drive, and the checker reports what is wrong with a finished one. completeDrive() provides a
 * source without problems, and most tests then change one thing and look at the outcome. Data
 * files are compared with openssl, and whole folder trees are compared by relative path and bytes
 * to show that a refused build left things as they were. The check rows run the real command line
 * tool, so its output lines and exit codes are tested too.
 */
#include "ContentDrive.h"
#include "DriveCheck.h"

#include "services/decryption/ContentCipher.h"
#include "services/decryption/DecryptionService.h"
#include "services/decryption/MediaCipher.h"
#include "support/TestSupport.h"
#include "util/Failure.h"
#include "util/Json.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTest>

using TestSupport::Sandbox;

namespace {

// The dash and the Devanagari letters take several bytes each in UTF-8, so the tests also notice a
// mix-up of characters and bytes.
const QByteArray kBoards = "{\"Boards\": {\"english\": [{\"id\": \"cbse\", \"name\": \"CBSE – सीबीएसई\"}]}}";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// openssl expects its key and vector as hex digits.
QString hex(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex()); }

// Runs openssl with the test key and vector; returns its standard output.
QByteArray openssl(const QStringList &args, const QByteArray &input)
{
    QProcess process;
    // -A keeps the Base64 on one line, which matters because the content cipher refuses line
    // breaks. The extra arguments choose the direction: "-d" decrypts and an empty list encrypts.
    process.start(QStringLiteral("openssl"),
                  QStringList{"enc", "-aes-256-cbc", "-base64", "-A", "-K",
                              hex(ContentCipher::deriveKey(ContentDrive::kPass)), "-iv",
                              hex(ContentCipher::deriveIv(ContentDrive::kIv))}
                      + args);
    process.write(input);
    // openssl reads until its input ends, so without closing the channel it would keep waiting
    // until the time limit.
    process.closeWriteChannel();
    // A failure is only logged here. The caller notices it because the output does not match.
    if (!process.waitForFinished() || process.exitCode() != 0)
        qWarning() << process.readAllStandardError();
    return process.readAllStandardOutput();
}

// Every file of a folder tree with its bytes.
QMap<QString, QByteArray> tree(const QString &root)
{
    QMap<QString, QByteArray> files;
    // The Hidden flag makes sure that files with a leading dot are listed too.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative to the root, so trees in different places can be compared directly.
        files.insert(QDir(root).relativeFilePath(path), readFile(path));
    }
    return files;
}

// A small drive with nothing to complain about: one board, language and class, whose subject
// has a picture, a video in a media folder, a book, and every data file.
ContentDrive &completeDrive(ContentDrive &drive)
{
    // The files refer to each other, and each reference is something the checker follows. Class
    // "6" asks for Class6english.txt and Class6_search.txt, the subject "maths" for the picture
    // maths.png, and the links maths/v1.mp4 and maths/b1.pdf for files under multimedia and books.
    // Whoever changes one of them has to change its partner, or the "complete" row of check_data
    // reports a problem.
    return drive.add("offlinetab/BoardsDB.txt", kBoards)
        .add("offlinetab/classes.txt", "{\"cbse\": {\"english\": [{\"id\": \"6\", \"name\": \"Class 6\"}]}}")
        .add("offlinetab/LanguageDB.txt", "{\"cbse\": {\"6\": {\"Name\": [\"english-English\"]}}}")
        .add("offlinetab/Streams.txt", "{\"cbse\": {}}")
        .add("offlinetab/AppLanguage.txt", "{\"Language\": {\"name\": \"english\"}}")
        .add("offlinetab/howZeltoWorks.txt", "{\"cbse\": {\"english\": []}}")
        .add("offlinetab/allsubjects.txt",
             "{\"cbse\": {\"english\": {\"subjects\": {\"6\": [{\"id\": \"maths\", \"color\": \"#166B3F\"}]}}}}")
        .add("offlinetab/Class6english.txt",
             "{\"cbse\": {\"english\": {\"6\": {\"subjects\": {\"maths\": {\"video_lessons\": [{\"name\": \"Numbers\","
             " \"topics\": [{\"id\": \"v1\", \"offlineLink\": \"maths/v1.mp4\"},"
             " {\"id\": \"b1\", \"offlineLink\": \"maths/b1.pdf\"}]}]}}}}}}")
        .add("offlinetab/Class6_search.txt", "{\"cbse\": {\"english\": []}}")
        .add("offlinetab/Class6questions.txt", "{\"cbse\": {}}")
        .add("Subject_Icons/maths.png", "png")
        .add("multimedia/maths/v1.mp4", QByteArray(5000, 'v'))
        .add("books/maths/b1.pdf", "%PDF-1.4");
}

} // namespace

class TestPublish : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { resetContentState(); }

    void dataFilesAgreeWithOpensslBothWays()
    {
        const QByteArray json = kBoards;
        const Publish::DriveSecrets secrets{ContentDrive::kPass, ContentDrive::kIv, true};
        const QByteArray ours = Publish::dataFileText(json, secrets);
        // Decrypting with openssl shows that the text is ordinary AES-256-CBC in Base64 and not
        // just something our own code can undo.
        QCOMPARE(openssl({"-d"}, ours), json);

        const QByteArray theirs = openssl({}, json);
        QCOMPARE(theirs, ours); // same key, vector and padding: the same text
        // decryptNow() works with the installed cipher, so this has to come first.
        ContentDrive::installCipher();
        const auto decoded = DecryptionService::decryptNow(theirs);
        QVERIFY2(decoded.has_value(), problemOf(decoded));
        QCOMPARE(Json::serialize(*decoded), Json::serialize(Json::parse(json)));
    }

    void encryptLaysOutTheDrive()
    {
        Sandbox sandbox;
        ContentDrive drive(sandbox);
        completeDrive(drive).add("videos/intro.mp4", "intro-video").add("config/logo.png", "logo");
        const QString folder = drive.publish();
        const QString root = QDir(folder).filePath(".Tarsel_content");
        const auto plain = tree(drive.plainRoot());
        const auto published = tree(root);
        // The maps are sorted by path, so equal keys mean that no file was added, lost or renamed.
        QCOMPARE(published.keys(), plain.keys());

        const QByteArray key = ContentCipher::deriveKey(ContentDrive::kPass);
        const QByteArray iv = ContentCipher::deriveIv(ContentDrive::kIv);
        for (auto it = plain.cbegin(); it != plain.cend(); ++it) {
            const QString &name = it.key();
            // On a const map, operator[] returns a copy and inserts nothing. The reference keeps
            // that copy alive for the loop body.
            const QByteArray &out = published[name];
            // Three kinds of files are told apart by folder: data files get the content cipher,
            // videos and multimedia the media cipher, and the rest, such as pictures and books, is
            // copied as it is. The marker Tarsel.txt lies among the data files but stays plain.
            if (name.startsWith("offlinetab/") && name != "offlinetab/Tarsel.txt") {
                QCOMPARE(ContentCipher::decrypt(out, key, iv).value(), it.value());
            } else if (name.startsWith("videos/") || name.startsWith("multimedia/")) {
                MediaCipher::Reader reader(QDir(root).filePath(name), MediaCipher::deriveKey(ContentDrive::kPass));
                QCOMPARE(reader.read(0, reader.size()), it.value());
            } else {
                QCOMPARE(out, it.value());
            }
        }
        QCOMPARE(tree(QDir(drive.publish()).filePath(".Tarsel_content")), published); // reproducible
    }

    void encryptRefusesWhatItCannotDoSafely()
    {
        Sandbox sandbox;
        ContentDrive drive(sandbox);
        completeDrive(drive);
        const QString folder = sandbox.path("target");
        Publish::encryptDrive(drive.plainRoot(), folder, drive.secrets());
        // Without the last argument, an existing drive is not overwritten, even from the same
        // source.
        QVERIFY_THROWS_EXCEPTION(Failure, Publish::encryptDrive(drive.plainRoot(), folder, drive.secrets()));
        drive.add("offlinetab/Streams.txt", "{\"cbse\": {\"6\": []}}");
        // The final true allows the replacement, so the same call now goes through.
        Publish::encryptDrive(drive.plainRoot(), folder, drive.secrets(), true);

        drive.add("offlinetab/classes.txt", "[\"not an object\"]");
        try {
            Publish::encryptDrive(drive.plainRoot(), sandbox.path("other"), drive.secrets());
            QFAIL("should have failed");
        } catch (const Failure &e) {
            // The message must begin with the relative path of the bad file, so that the publisher
            // knows which one to mend.
            QVERIFY2(e.text().startsWith("offlinetab/classes.txt: "), qPrintable(e.text()));
        }
        QVERIFY(!QFileInfo::exists(sandbox.path("other/.Tarsel_content"))); // nothing half-written
        QVERIFY_THROWS_EXCEPTION(Failure, Publish::encryptDrive(drive.plainRoot(), drive.plainRoot(), drive.secrets()));
    }

    // A rebuild is made beside the drive and swapped in whole: a rebuild that fails leaves the
    // drive as it was.
    void replaceKeepsTheOldDriveUntilTheNewOneIsWhole()
    {
        Sandbox sandbox;
        ContentDrive drive(sandbox);
        completeDrive(drive);
        const QString folder = sandbox.path("target");
        Publish::encryptDrive(drive.plainRoot(), folder, drive.secrets());
        // A snapshot of the working drive, against which the failed rebuild is compared.
        const auto before = tree(QDir(folder).filePath(".Tarsel_content"));
        drive.add("offlinetab/classes.txt", "[\"not an object\"]");
        // Replacement is allowed here, so the failure comes from the bad classes file, found while
        // the old drive is still in place.
        QVERIFY_THROWS_EXCEPTION(Failure, Publish::encryptDrive(drive.plainRoot(), folder, drive.secrets(), true));
        QCOMPARE(tree(QDir(folder).filePath(".Tarsel_content")), before);
        // Nothing but the drive may remain in the folder, so a failed build has to clear its work
        // files away. Hidden is needed because the drive's own name starts with a dot.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{".Tarsel_content"});

        drive.add("offlinetab/classes.txt", "{\"cbse\": {\"english\": []}}");
        Publish::encryptDrive(drive.plainRoot(), folder, drive.secrets(), true);
        // The new classes file gives other cipher text, which proves that the swap really took
        // place.
        QVERIFY(tree(QDir(folder).filePath(".Tarsel_content")) != before);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{".Tarsel_content"});
    }

    // A source and a drive that overlap, also when only a symbolic link shows it, are refused
    // before anything is touched: the source stays whole.
    void encryptRefusesOverlappingFolders_data()
    {
        QTest::addColumn<QString>("source"); // relative to the drive folder, or "plain" for the drive's own source
        QTest::addColumn<QString>("link");   // a symbolic link made first: "<name> -> <target>", both in the sandbox
        QTest::addColumn<QString>("target");
        // Replacing the drive would swap out the folder that holds the source, and the source
        // would go with it.
        QTest::newRow("source inside the drive's content root") << "target/.Tarsel_content/src" << "" << "target";
        QTest::newRow("source is the content root") << "target/.Tarsel_content" << "" << "target";
        // "alias/out" looks unrelated to the source and does not exist yet, so the overlap shows
        // only once the link in its parent is resolved.
        QTest::newRow("drive folder inside the source through a link") << "plain" << "alias -> PLAIN" << "alias/out";
        QTest::newRow("source reached through a link into the content root") << "srclink" << "srclink -> target/.Tarsel_content" << "target";
    }
    void encryptRefusesOverlappingFolders()
    {
        QFETCH(QString, source);
        QFETCH(QString, link);
        QFETCH(QString, target);
        Sandbox sandbox;
        ContentDrive drive(sandbox);
        completeDrive(drive);
        Publish::encryptDrive(drive.plainRoot(), sandbox.path("target"), drive.secrets());
        QString sourceRoot = drive.plainRoot();
        // The first two rows need a real source inside the drive, so the plain files are copied
        // there. In the second row they are written straight into the content root.
        if (source != "plain" && source != "srclink") {
            // A copy of the plain source placed inside the existing drive.
            sourceRoot = sandbox.path(source);
            QDir().mkpath(sourceRoot);
            const auto plainFiles = tree(drive.plainRoot());
            for (auto it = plainFiles.cbegin(); it != plainFiles.cend(); ++it) {
                // Opening a file for writing does not create its folders.
                QDir().mkpath(QFileInfo(QDir(sourceRoot).filePath(it.key())).absolutePath());
                QFile out(QDir(sourceRoot).filePath(it.key()));
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write(it.value());
            }
        }
        if (!link.isEmpty()) {
            // "alias -> PLAIN" splits into the name of the link and what it points to. PLAIN
            // stands for the plain source folder, whose path is known only at run time.
            const auto parts = link.split(" -> ");
            const QString to = parts[1] == "PLAIN" ? drive.plainRoot() : sandbox.path(parts[1]);
            // QFile::link() takes the existing target first and the new link second.
            QVERIFY(QFile::link(to, sandbox.path(parts[0])));
            if (source == "srclink")
                sourceRoot = sandbox.path("srclink");
        }
        const auto sourceBefore = tree(sourceRoot);
        // Two empty trees would also be equal, so the comparison below needs a source with files
        // in it.
        QVERIFY(!sourceBefore.isEmpty());
        // Replacement is switched on, so the refusal cannot come from the drive that already
        // exists but has to come from the overlap.
        QVERIFY_THROWS_EXCEPTION(Failure, Publish::encryptDrive(sourceRoot, sandbox.path(target), drive.secrets(), true));
        QCOMPARE(tree(sourceRoot), sourceBefore);
    }

    void check_data()
    {
        // A command, followed by its argument where it needs one, which check() carries out. "rm"
        // and "plain" alter the published drive, "link", "noclass" and "subjectId" alter the
        // source beforehand, and "symlink" does both.
        QTest::addColumn<QString>("defect");
        QTest::addColumn<QString>("line"); // expected line, or "no problem found"
        QTest::addColumn<int>("exitCode");

        QTest::newRow("complete") << "" << "no problem found" << 0;
        QTest::newRow("missing fixed file") << "rm offlinetab/Streams.txt" << "error: Streams.txt: missing" << 1;
        QTest::newRow("missing class file") << "rm offlinetab/Class6english.txt"
                                            << "error: Class6english.txt: missing (class 6, english, board cbse)" << 1;
        // A warning alone leaves the exit code at 0. An error makes it 1.
        QTest::newRow("missing search index") << "rm offlinetab/Class6_search.txt"
                                              << "warning: Class6_search.txt: missing (class 6, english)" << 0;
        QTest::newRow("missing subject picture") << "rm Subject_Icons/maths.png"
                                                 << "warning: allsubjects.txt: cbse/english/subjects/6: \"maths.png\" is in none of Subject_Icons" << 0;
        QTest::newRow("link leaves the drive") << "link ../../secret.mp4"
                                               << "error: Class6english.txt: the link \"../../secret.mp4\" leaves the drive" << 1;
        QTest::newRow("absolute link") << "link /etc/passwd" << "error: Class6english.txt: the link \"/etc/passwd\" leaves the drive" << 1;
        // The link is well formed but has no file behind it, and the message lists the folders
        // that were searched.
        QTest::newRow("missing media") << "link maths/v9.mp4"
                                       << "error: Class6english.txt: \"maths/v9.mp4\" is in none of videos, audiobooks, multimedia, multimediaE, multimediaEE, books, simulation" << 1;
        QTest::newRow("plain data file") << "plain offlinetab/classes.txt"
                                         << "error: classes.txt: does not decrypt: The content file is not valid Base64 text" << 1;
        // The file is present and decrypts, but it holds class 7 while its name promises class 6.
        QTest::newRow("class file without the class") << "noclass"
                                                      << "error: Class6english.txt: has no content for cbse/english/6" << 1;
        // A subject may carry its id under "subjectId" in place of "id", and its picture must
        // still be found that way.
        QTest::newRow("subject id under its fallback key") << "subjectId" << "no problem found" << 0;
        // The link text looks harmless. Only following the symbolic link inside books shows that
        // the file lies outside the drive.
        QTest::newRow("link through a symbolic link out of the drive")
            << "symlink escape.pdf" << "error: Class6english.txt: the link \"escape.pdf\" leaves the drive through a symbolic link (books)" << 1;
    }

    void check()
    {
        QFETCH(QString, defect);
        QFETCH(QString, line);
        QFETCH(int, exitCode);
        Sandbox sandbox;
        ContentDrive drive(sandbox);
        completeDrive(drive);
        // Splitting an empty text still gives one empty part, so parts[0] exists for the
        // "complete" row too. parts[1] is read only for commands that have an argument.
        const auto parts = defect.split(' ');
        // The class file is replaced before publishing, so the bad link gets encrypted like other
        // content and the checker has to decrypt it to find it.
        if (parts[0] == "link")
            drive.add("offlinetab/Class6english.txt",
                      "{\"cbse\": {\"english\": {\"6\": {\"subjects\": {\"maths\": {\"video_lessons\": [{\"topics\": "
                      "[{\"offlineLink\": \"" + parts[1].toUtf8() + "\"}]}]}}}}}}");
        if (parts[0] == "noclass")
            drive.add("offlinetab/Class6english.txt", "{\"cbse\": {\"english\": {\"7\": {}}}}");
        if (parts[0] == "subjectId")
            drive.add("offlinetab/allsubjects.txt",
                      "{\"cbse\": {\"english\": {\"subjects\": {\"6\": [{\"subjectId\": \"maths\", \"color\": \"#166B3F\"}]}}}}");
        if (parts[0] == "symlink")
            drive.add("offlinetab/Class6english.txt",
                      "{\"cbse\": {\"english\": {\"6\": {\"subjects\": {\"maths\": {\"video_lessons\": [{\"topics\": "
                      "[{\"offlineLink\": \"" + parts[1].toUtf8() + "\"}]}]}}}}}}");
        const QString folder = drive.publish();
        const QString root = QDir(folder).filePath(".Tarsel_content/");
        if (parts[0] == "rm")
            QVERIFY(QFile::remove(root + parts[1]));
        // QFile::copy() does not overwrite, so the encrypted file is removed before the plain one
        // takes its place.
        if (parts[0] == "plain")
            QVERIFY(QFile::remove(root + parts[1]) && QFile::copy(QDir(drive.plainRoot()).filePath(parts[1]), root + parts[1]));
        // The link is made after publishing, because it belongs on the finished drive and not in
        // the source.
        if (parts[0] == "symlink") {
            // A file off the drive, reached through a link inside the books folder.
            const QString outside = sandbox.writeFile("outside/secret.pdf", "secret");
            QDir().mkpath(root + "books");
            QVERIFY(QFile::link(outside, root + "books/" + parts[1]));
        }

        QProcess tool;
        // Runs the built program, whose folder comes from the environment variable. If that is not
        // set, the start fails and the next line reports it.
        tool.start(qEnvironmentVariable("VELMORA_TOOLS_DIR") + "/velmora-publish",
                   {"check", folder, "--pass", ContentDrive::kPass, "--iv", ContentDrive::kIv});
        QVERIFY(tool.waitForFinished());
        const QString output = QString::fromUtf8(tool.readAllStandardOutput());
        // Looks for the whole line among all lines of the output, so other reports may stand
        // beside it but the wording must match exactly.
        QVERIFY2(output.split('\n').contains(line), qPrintable(output));
        QCOMPARE(tool.exitCode(), exitCode);
    }

    void checkWithAnotherPassPhraseFindsEveryFile()
    {
        Sandbox sandbox;
        ContentDrive drive(sandbox);
        const QString folder = completeDrive(drive).publish();
        // Calls the checker directly, with the right vector but the wrong pass phrase.
        const auto problems = Publish::checkDrive(folder, {QStringLiteral("another phrase"), ContentDrive::kIv, true});
        QStringList lines;
        for (const auto &problem : problems)
            lines << problem.line();
        // With a wrong key the last block decrypts to noise. That mostly breaks the padding, but
        // about once in 256 keys the last byte is 1 and counts as valid, and then the noise fails
        // as JSON. Which case occurs depends on the phrase, so both are accepted.
        QVERIFY2(lines.contains("error: BoardsDB.txt: does not decrypt: Invalid padding: wrong key or vector, or a damaged file")
                     || lines.filter("BoardsDB.txt: not a JSON object").size() == 1,
                 qPrintable(lines.join('\n')));
        // Media files have no padding to fail on, so their wrong key must be noticed separately
        // and reported with its own message.
        QVERIFY2(!lines.filter("multimedia/maths/v1.mp4 was encrypted with another pass phrase").isEmpty(), qPrintable(lines.join('\n')));
    }
};

// The tests need an event loop for processes but no window, so the main function without a GUI is
// enough.
QTEST_GUILESS_MAIN(TestPublish)
#include "tst_publish.moc"
