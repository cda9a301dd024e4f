/*
 * Tests loading the catalogue from a published drive and picking out the part that belongs to one
 * board, language and class. In the loading tests, files go through ContentDrive into an encrypted
 * drive, the cipher is installed, PathMgr gets the folder and ContentMgr::initContent fills the
 * static maps. The extract tests skip all that and pass small hand-written maps directly. As the
 * maps, the user and the cipher are process-wide, init clears them before each test.
 */
#include "ContentDrive.h"

#include "services/database/Database.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/PathMgr.h"
#include "services/manager/UserMgr.h"
#include "support/TestSupport.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "texts/Bilingual.h"

#include <QTest>
#include <QThread>
#include <QThreadPool>

using TestSupport::Sandbox;
using Selection = ContentMgr::Selection;

namespace {

// Lists the keys in the object's own order, which boost::json keeps as inserted, so callers can
// check order as well as content. The key is a view with a length, hence the explicit size.
QStringList keysOf(const boost::json::object &object)
{
    QStringList keys;
    for (const auto &member : object)
        keys << QString::fromUtf8(member.key().data(), qsizetype(member.key().size()));
    return keys;
}

// Publishes a drive with the given data files, makes it the content folder and loads the
// catalogue from it.
void loadCatalogue(const Sandbox &sandbox, const QList<std::pair<QString, QByteArray>> &files)
{
    ContentDrive drive(sandbox);
    for (const auto &[name, content] : files)
        drive.add(QStringLiteral("offlinetab/") + name, content);
    const QString folder = drive.publish();
    // The cipher and the folder must both be in place before initContent reads the files.
    ContentDrive::installCipher();
    TestSupport::wait(PathMgr::setOfflineContentPath(folder));
    TestSupport::wait(ContentMgr::initContent());
}

// The fields stand in the order board, language, class, which the tests below follow when they
// build a Selection in place.
const Selection kPupil{QStringLiteral("cbse"), QStringLiteral("english"), QStringLiteral("6")};

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        resetContentState();
        // resetContentState leaves the user alone, and one test below sets a pupil.
        UserMgr::reset();
    }

    void memberOrderSurvivesTheDrive()
    {
        Sandbox sandbox;
        loadCatalogue(sandbox, {{QStringLiteral("allsubjects.txt"),
                                 "{\"cbse\": {\"english\": {\"subjects\": {\"6\": ["
                                 "{\"id\": \"science\"}, {\"id\": \"maths\"}]},"
                                 " \"zeta_books\": {}, \"audio_books\": {}, \"books\": {}}}}"},
                                {QStringLiteral("classes.txt"), "{\"up\": {}, \"cbse\": {}, \"icse\": {}}"}});
        const auto &language = ContentMgr::allSubjects.at("cbse").at("english").as_object();
        // The expected keys are deliberately not alphabetical: a sorting container anywhere on the
        // way would put audio_books first.
        QCOMPARE(keysOf(language), (QStringList{"subjects", "zeta_books", "audio_books", "books"}));
        QCOMPARE(keysOf(ContentMgr::classesDB), (QStringList{"up", "cbse", "icse"}));
        // Here the category stands above the class, as in cbse, english, subjects, 6; in the class
        // files the class comes directly below the language.
        const auto subjects = ContentMgr::extractSubjectsOfCategory(QStringLiteral("subjects"), ContentMgr::allSubjects, kPupil);
        QCOMPARE(Json::serialize(subjects), QStringLiteral("[{\"id\":\"science\"},{\"id\":\"maths\"}]"));
    }

    void unreadableFilesGiveEmptyMapsAndLoadingGoesOn()
    {
        Sandbox sandbox;
        Database::updateAppData(Database::appData().copyWith({.language = QStringLiteral("hindi")}));
        // The drive has no BoardsDB.txt, so this old entry shows whether a load empties the map or
        // leaves the previous content behind.
        ContentMgr::boardsDB = Json::parseObject(QByteArray("{\"stale\": {}}"));
        // AppLanguage.txt is published plain into an encrypted drive: it cannot be read.
        ContentDrive drive(sandbox);
        drive.add(QStringLiteral("offlinetab/Streams.txt"), "{\"cbse\": {}}")
            .add(QStringLiteral("offlinetab/LanguageDB.txt"), "{\"cbse\": {\"6\": {}}}");
        const QString folder = drive.publish();
        // Written after publish, because anything added to the plain folder before would be
        // encrypted. The path relies on the first published folder being "drive1".
        sandbox.writeFile(QStringLiteral("drive1/.Tarsel_content/offlinetab/AppLanguage.txt"), "{\"Language\": {}}");
        ContentDrive::installCipher();
        TestSupport::wait(PathMgr::setOfflineContentPath(folder));
        TestSupport::wait(ContentMgr::initContent());

        QVERIFY(ContentMgr::classMap.empty());
        QVERIFY(ContentMgr::allSubjects.empty());
        QVERIFY(ContentMgr::appLanguageMap.empty());
        QVERIFY(ContentMgr::classSearchMap->empty());
        QVERIFY(ContentMgr::boardsDB.empty());
        QVERIFY(ContentMgr::classesDB.empty());
        // The two readable files still arrive, although others are absent and one cannot be
        // decrypted.
        QCOMPARE(keysOf(ContentMgr::streams), QStringList{"cbse"});
        QCOMPARE(keysOf(ContentMgr::languageDB), QStringList{"cbse"});
        QCOMPARE(Bilingual::cls(), QStringLiteral("कक्षा")); // the texts load last
    }

    // The dashboard reloads the catalogue at each change of class; a load of the previous class
    // still running (its class file is large) must not land over the later one.
    void aLaterLoadWinsOverAnEarlierOneThatEndsLast()
    {
        Sandbox sandbox;
        // Opens five objects and a list, closed again after the loop. The 40000 entries make the
        // class 6 file slow to load, so that its load is likely to end after the tiny class 7
        // file.
        QByteArray bigClass = "{\"cbse\": {\"english\": {\"6\": {\"subjects\": {\"maths\": [";
        for (int i = 0; i < 40000; ++i)
            bigClass += QByteArray(i ? "," : "") + "{\"name\": \"Chapter " + QByteArray::number(i) + " of a long class file\"}";
        bigClass += "]}}}}}";
        ContentDrive drive(sandbox);
        drive.add(QStringLiteral("offlinetab/Class6english.txt"), bigClass)
            .add(QStringLiteral("offlinetab/Class7english.txt"), "{\"cbse\": {\"english\": {\"7\": {\"subjects\": {}}}}}")
            .add(QStringLiteral("offlinetab/BoardsDB.txt"), "{\"Boards\": {}}");
        const QString folder = drive.publish();
        ContentDrive::installCipher();
        TestSupport::wait(PathMgr::setOfflineContentPath(folder));
        // Both loads read at the same time, as on the pupil's PC.
        QThreadPool::globalInstance()->setMaxThreadCount(std::max(4, QThread::idealThreadCount()));

        const User pupil = User{}.copyWith({.id = QStringLiteral("p1"), .boardID = QStringLiteral("cbse"),
                                            .classID = QStringLiteral("6"), .language = QStringLiteral("english")});
        UserMgr::replaceUser(pupil);
        // A QCoro task starts running at once, so this load begins while the pupil is still in
        // class 6. It is not awaited yet, which lets the change of class and the second load
        // overlap with it.
        auto first = ContentMgr::initContent();
        UserMgr::replaceUser(pupil.copyWith({.classID = QStringLiteral("7")}));
        auto second = ContentMgr::initContent();
        // The result tells whether a load was the one that counted. Both tasks are awaited before
        // the maps are checked, so a late write by the first load would show.
        const bool secondCounts = TestSupport::wait(std::move(second));
        const bool firstCounts = TestSupport::wait(std::move(first));

        QCOMPARE(keysOf(ContentMgr::classMap.at("cbse").at("english").as_object()), QStringList{"7"});
        QCOMPARE(keysOf(ContentMgr::boardsDB), QStringList{"Boards"});
        QVERIFY(secondCounts);
        QVERIFY(!firstCounts);
    }

    void extractContent()
    {
        const auto map = Json::parseObject(QByteArray("{\"cbse\": {\"english\": {\"6\": {\"subjects\": {}}}, \"hindi\": 3}}"));
        const auto *content = ContentMgr::extractContent(map, kPupil);
        QVERIFY(content && content->is_object());
        // A class that is not listed is an ordinary case and gives a null pointer. A missing board
        // or language, or a language whose value is not an object, like the 3 under hindi, throws
        // a Failure instead.
        QCOMPARE(ContentMgr::extractContent(map, {kPupil.boardID, kPupil.language, QStringLiteral("7")}), nullptr);
        QVERIFY_THROWS_EXCEPTION(Failure, ContentMgr::extractContent(map, {QStringLiteral("icse"), kPupil.language, kPupil.classID}));
        QVERIFY_THROWS_EXCEPTION(Failure, ContentMgr::extractContent(map, {kPupil.boardID, QStringLiteral("marathi"), kPupil.classID}));
        QVERIFY_THROWS_EXCEPTION(Failure, ContentMgr::extractContent(map, {kPupil.boardID, QStringLiteral("hindi"), kPupil.classID}));
    }

    void extractSubjectsOfCategory_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("classID");
        // A null QString stands for failure and differs from "[]", which is a successful but empty
        // list.
        QTest::addColumn<QString>("result"); // null: fails

        QTest::newRow("listed") << "cbse" << "subjects" << "6" << "[{\"id\":\"maths\"}]";
        // A missing class or category gives an empty list; a missing board, or a category that is
        // not an object, is an error.
        QTest::newRow("class not listed") << "cbse" << "subjects" << "9" << "[]";
        QTest::newRow("category not listed") << "cbse" << "books" << "6" << "[]";
        QTest::newRow("board not listed") << "icse" << "subjects" << "6" << QString();
        QTest::newRow("category not an object") << "cbse" << "broken" << "6" << QString();
    }

    void extractSubjectsOfCategory()
    {
        QFETCH(QString, board);
        QFETCH(QString, category);
        QFETCH(QString, classID);
        QFETCH(QString, result);
        const auto map = Json::parseObject(
            QByteArray("{\"cbse\": {\"english\": {\"subjects\": {\"6\": [{\"id\": \"maths\"}]}, \"broken\": [1]}}}"));
        try {
            const auto subjects = ContentMgr::extractSubjectsOfCategory(category, map, {board, QStringLiteral("english"), classID});
            QVERIFY2(!result.isNull(), "should have failed");
            QCOMPARE(Json::serialize(subjects), result);
        } catch (const Failure &e) {
            // The failure's own text is the message, so an unexpected failure explains itself in
            // the test log.
            QVERIFY2(result.isNull(), qPrintable(e.text()));
        }
    }

    void extractSearchContent()
    {
        const auto map = Json::parseObject(QByteArray(
            "{\"cbse\": {\"english\": [{\"b\": 1, \"a\": 2}, {\"c\": 3, \"a\": 4}], \"hindi\": {\"a\": 1}}}"));
        // The list's objects are merged in order into one. The later "a" replaces the value 2 with
        // 4 but keeps its first position, so the result is b, a, c.
        const auto merged = ContentMgr::extractSearchContent(map, kPupil);
        QCOMPARE(Json::serialize(merged), QStringLiteral("{\"b\":1,\"a\":4,\"c\":3}"));
        // Search content has no class level, so the class is left empty. An object where the list
        // should be is refused, as is an unknown board.
        QVERIFY_THROWS_EXCEPTION(Failure, ContentMgr::extractSearchContent(map, {kPupil.boardID, QStringLiteral("hindi"), {}}));
        QVERIFY_THROWS_EXCEPTION(Failure, ContentMgr::extractSearchContent(map, {QStringLiteral("up"), kPupil.language, {}}));
    }

    void fetchHowTheAppWorks_data()
    {
        QTest::addColumn<QByteArray>("file"); // null: no file
        QTest::addColumn<QString>("result");  // the pages, or the failure's text
        QTest::newRow("pages") << QByteArray("{\"cbse\": {\"english\": [{\"title\": \"Start\"}]}}") << "[{\"title\":\"Start\"}]";
        // A missing file and an empty object must give the same text, while a language entry of
        // the wrong type gets a message that names the language.
        QTest::newRow("no file") << QByteArray() << "Error-Error while fetching how the app works";
        QTest::newRow("empty object") << QByteArray("{}") << "Error-Error while fetching how the app works";
        QTest::newRow("not a list") << QByteArray("{\"cbse\": {\"english\": {}}}") << "Error-The pages have no list for language \"english\"";
    }

    void fetchHowTheAppWorks()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, result);
        Sandbox sandbox;
        QList<std::pair<QString, QByteArray>> files;
        // Only a null array means no file; the "{}" row is not null and is published.
        if (!file.isNull())
            files.append({QStringLiteral("howZeltoWorks.txt"), file});
        loadCatalogue(sandbox, files);
        // A result that starts with "[" is the expected list of pages. Any other is the expected
        // failure text, and as failureOf returns an empty text on success, a call that wrongly
        // succeeds does not match either.
        if (result.startsWith(QLatin1Char('[')))
            QCOMPARE(Json::serialize(TestSupport::wait(ContentMgr::fetchHowTheAppWorks(kPupil))), result);
        else
            QCOMPARE(failureOf(ContentMgr::fetchHowTheAppWorks(kPupil)), result);
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
