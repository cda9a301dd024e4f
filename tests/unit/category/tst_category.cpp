/*
 * Runs the category rules against tables of expected results: the texts and kinds an id stands
 * for, the order of tabs, the paths of icons and pictures, and the grouping of content. A slot
 * ending in _data fills rows, and Qt Test then runs the slot of the same name once per row. Tests
 * that depend on the installation create a Sandbox first, then set the language, configuration or
 * content folder, and only then call the function under test. The small helpers ahead of the class
 * turn id lists into categories and back and build content items.
 */
#include "config/ConfigReader.h"
#include "models/Content.h"
#include "services/database/Database.h"
#include "support/TestSupport.h"
#include "util/AssetBundle.h"
#include "models/category/CategoryTable.h"
#include "models/category/ContentGrouping.h"
#include "services/content/ContentImages.h"
#include "services/manager/UserMgr.h"
#include "texts/Bilingual.h"
#include "util/constants/Constants.h"

#include <QDir>
#include <QFile>
#include <QTest>

using TestSupport::Sandbox;
using Kind = CategoryMimeTypes;

// Lets the enum travel in a QVariant, which addColumn<Kind> and QFETCH need. It has to stand
// outside the unnamed namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(CategoryMimeTypes)

namespace {

// The English texts of the shipped table, loaded through the installation's language.
void loadEnglishTexts()
{
    // The language is stored before init, because the next line asks UserMgr for it. Waiting there
    // means a caller can compare labels as soon as this returns.
    Database::updateAppData(Database::appData().copyWith({.language = QStringLiteral("english")}));
    TestSupport::wait(Bilingual::init(UserMgr::userLang()));
}

// Changes application-wide data, so callers create their Sandbox first. An empty path is how a row
// expresses that there is no content folder.
void useContentPath(const QString &path)
{
    Database::updateAppData(Database::appData().copyWith({.offlineContentPath = path}));
}

// Keeps the order and the duplicates of the given ids; the tab order row that passes "practice"
// twice relies on both.
QList<Category> categories(const QStringList &ids)
{
    QList<Category> list;
    for (const auto &id : ids)
        list.append(Category::fromId(id));
    return list;
}

// Reduces the result to plain strings, so a failed comparison can be read as ids.
QStringList idsOf(const QList<Category> &list)
{
    QStringList ids;
    for (const auto &c : list)
        ids.append(c.id);
    return ids;
}

// Fills just what grouping needs: the category for grouping by type, the chapter for grouping by
// name, and an id that tells the items apart.
Content item(const QString &category, const QString &chapter, const QString &id)
{
    Content c;
    c.id = id;
    c.categoryID = category;
    c.topicName = chapter;
    return c;
}

} // namespace

class TestCategory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. Texts loaded by
    // one row therefore cannot leak into labelsWithoutATableAreEmpty, which expects none.
    void init() { Bilingual::resetForTesting(); }

    // Near-identical ids sit side by side because a match on part of the name would confuse them:
    // "test" has no kind while "tests" is an assessment, and with the vp_ prefix it is the other
    // way round. An empty label means that the label is not compared; an empty suffix or icon is
    // compared and means there is none.
    void rulesOfAnId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        // Kind and content type are separate columns because they can disagree: "simulation" is
        // html by kind, yet its content type is "unset".
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("icon");
        QTest::newRow("video lessons") << "video_lessons" << "Videos" << Kind::video << "video" << "" << "video_collection";
        QTest::newRow("test: label and icon, no kind") << "test" << "Tests" << Kind::unset << "unset" << "" << "assessment";
        QTest::newRow("vp_test: a kind, no content type") << "vp_test" << "Tests" << Kind::assessment << "unset" << "" << "";
        QTest::newRow("tests") << "tests" << "Category" << Kind::assessment << "assessment" << "" << "";
        QTest::newRow("vp_tests") << "vp_tests" << "Category" << Kind::unset << "assessment" << "" << "";
        QTest::newRow("diksha: a tab, no kind") << "diksha" << "" << Kind::unset << "unset" << "" << "energy_savings_leaf_rounded";
        QTest::newRow("books have a suffix") << "books" << "Digital Books" << Kind::pdf << "pdf" << "Books" << "";
        QTest::newRow("extra_books have none") << "extra_books" << "Digital Books" << Kind::pdf << "pdf" << "" << "";
        QTest::newRow("charts suffix") << "digital_charts" << "" << Kind::pdf << "pdf" << "Charts" << "";
        QTest::newRow("activity videos") << "extra_activity_videos" << "" << Kind::video << "video" << "Projects" << "";
        QTest::newRow("vp_audio_books") << "vp_audio_books" << "Category" << Kind::audio << "audio" << "" << "";
        QTest::newRow("simulation") << "simulation" << "Simulations" << Kind::html << "unset" << "Simulations" << "";
        QTest::newRow("vidyapravesh") << "vidyapravesh" << "Category" << Kind::subject << "unset" << "" << "";
        QTest::newRow("puzzles_pdf") << "puzzles_pdf" << "" << Kind::pdf << "pdf" << "Puzzle Books" << "book";
        QTest::newRow("worksheets") << "worksheets" << "" << Kind::pdf << "pdf" << "" << "edit_document";
        // Pins the fallbacks of an id no rule knows: the label "Category", the kind unset, the
        // content type "unset", no suffix and no icon.
        QTest::newRow("unknown id") << "quizzes" << "Category" << Kind::unset << "unset" << "" << "";
        QTest::newRow("ids are case-sensitive") << "Video_Lessons" << "Category" << Kind::unset << "unset" << "" << "";
    }
    void rulesOfAnId()
    {
        QFETCH(QString, id);
        QFETCH(QString, label);
        QFETCH(Kind, kind);
        QFETCH(QString, contentType);
        QFETCH(QString, suffix);
        QFETCH(QString, icon);
        // Has to exist before the texts are loaded, since loadEnglishTexts writes to the
        // application data.
        Sandbox sandbox;
        loadEnglishTexts();
        // Labels whose key the shipped table lacks show its empty default.
        if (!label.isEmpty())
            QCOMPARE(getLabelFromCategory(id), label);
        QCOMPARE(getCategoryMime(id), kind);
        QCOMPARE(getContentTypeWithCategory(id), contentType);
        QCOMPARE(getSuffixFromCategoryID(id), suffix);
        const auto tabIcon = getIconFromCategory(id);
        // A missing icon is turned into an empty name, so one column covers both cases. If an icon
        // is expected but absent, the comparison ends the row here.
        QCOMPARE(tabIcon ? tabIcon->name : QString(), icon);
        if (tabIcon)
            QCOMPARE(tabIcon->glyph().size(), 1); // one glyph of the icon font's private area
    }

    // Loads no texts on purpose. A known id then gives an empty label, while an unknown one still
    // gives "Category", so that fallback must not come to depend on the loaded table.
    void labelsWithoutATableAreEmpty()
    {
        Sandbox sandbox;
        QCOMPARE(getLabelFromCategory(QStringLiteral("video_lessons")), QString());
        QCOMPARE(getLabelFromCategory(QStringLiteral("quizzes")), QStringLiteral("Category"));
    }

    void tabOrder_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("ordered ids first") << QStringList{"books", "video_lessons", "books_notes", "practice", "audio_books"}
                                           << QStringList{"video_lessons", "practice", "books_notes", "books", "audio_books"};
        // "quizzes" is given first but ends last: the ids with a fixed place move ahead of it.
        QTest::newRow("unknown keeps its place after the ordered")
            << QStringList{"quizzes", "ncert_pdf_solutions", "diksha", "books_ncert"}
            << QStringList{"books_ncert", "diksha", "ncert_pdf_solutions", "quizzes"};
        // The first "practice" moves to the front; the second is neither dropped nor placed beside
        // it, but stays behind "test". Five ids go in and five come out.
        QTest::newRow("second of a pair stays behind")
            << QStringList{"test", "practice", "worksheets", "practice", "work_sheets"}
            << QStringList{"practice", "worksheets", "work_sheets", "test", "practice"};
        QTest::newRow("empty") << QStringList{} << QStringList{};
    }
    void tabOrder()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, expected);
        QCOMPARE(idsOf(categorySort(categories(given))), expected);
    }

    // The expected names show how prefixes are cut. "extra_" goes as a whole, but an id with "vp_"
    // anywhere loses its first three characters: "vp_multimedia" becomes "multimedia", and
    // "extra_vp_x" becomes "ra_vp_x" rather than "vp_x".
    void reportIcons_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("file");
        QTest::newRow("extra practicals") << "extra_video_practicals" << "video_practicals.svg";
        QTest::newRow("vp prefix dropped") << "vp_multimedia" << "multimedia.svg";
        QTest::newRow("vp anywhere") << "extra_vp_x" << "ra_vp_x.svg";
        QTest::newRow("extra books") << "extra_books" << "books.svg";
        QTest::newRow("simulations") << "extra_simulation_content" << "simulation_content.svg";
        QTest::newRow("own name") << "audio_books" << "audio_books.svg";
        // An id with path separators must not choose a file outside the icon folder, so it gets
        // the default icon.
        QTest::newRow("a path is not a name") << "../../secret" << "default.svg";
    }
    void reportIcons()
    {
        QFETCH(QString, id);
        QFETCH(QString, file);
        QCOMPARE(categoryIconAsset(id), QStringLiteral("assets/images/categoryicons/") + file);
    }

    // Every id of the table has its report icon in the shipped assets.
    void everyKnownCategoryHasAReportIcon()
    {
        Sandbox sandbox;
        // The ids are written out by hand, so a new category is covered only once it is added here
        // too.
        const QStringList ids{"video_lessons", "vp_multimedia", "practice", "vp_practice", "test", "vp_test", "books_notes",
                              "books_ncert", "diksha", "worksheets", "work_sheets", "classroom_activities",
                              "vp_classroom_activities", "books", "extra_books", "audio_books", "simulation_content",
                              "extra_simulation_content", "simulation", "digital_charts", "timelines", "life_skills",
                              "activity_videos", "extra_activity_videos", "video_practicals", "extra_video_practicals",
                              "puzzles_pdf", "puzzles_books", "puzzle_multimedia", "puzzles_multimedia",
                              "syllabus_comic_books", "sample_papers", "iit_video_lectures", "video_lectures_iit",
                              "other_subject_books", "teaching_aids", "work_books", "ncert_video_solutions",
                              "ncert_pdf_solutions", "vp_audio_books", "tests", "vidyapravesh", "puzzles", "vp_tests"};
        // Stops at the first id without an icon and prints that id as the failure message.
        for (const auto &id : ids)
            QVERIFY2(AssetBundle::exists(categoryIconAsset(id)), qPrintable(id));
    }

    // The search flag matters for the extra_ ids: "extra_books" uses the general subject folder on
    // the dashboard but the books folder in search.
    void subjectPictures_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("search");
        QTest::addColumn<QString>("folder");
        QTest::newRow("books") << "books" << false << "books_icon";
        QTest::newRow("simulations") << "simulation_content" << false << "simulation_icons";
        QTest::newRow("no category") << "" << false << "Subject_Icons";
        QTest::newRow("extra books on the dashboard") << "extra_books" << false << "Subject_Icons";
        QTest::newRow("extra books in search") << "extra_books" << true << "books_icon";
        QTest::newRow("extra simulations in search") << "extra_simulation_content" << true << "simulation_icons";
    }
    void subjectPictures()
    {
        QFETCH(QString, category);
        QFETCH(bool, search);
        QFETCH(QString, folder);
        Sandbox sandbox;
        useContentPath(QStringLiteral("/media/drive"));
        const boost::json::object subject{{"id", "maths"}, {"icon", "http://x/maths.png"}};
        // The two functions take their arguments in opposite order. No picture is created in this
        // test, so what is checked is the composed path, not that a file exists.
        const QString path = search ? getSubjectImageSource(category, subject) : getImageSource(subject, category);
        QCOMPARE(path, QStringLiteral("/media/drive/.Tarsel_content/") + folder + QStringLiteral("/maths.png"));
    }

    // Offline a picture is a file of the drive: <id>.png, else the plain picture name "icon"
    // gives; a web address or a path from the drive is never taken (it would be fetched even
    // offline). Online the service's web address is the picture.
    void subjectPictureWithoutAnIdPicture_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("contentPath");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("picture");
        QTest::newRow("no content folder") << false << "" << "maths" << "http://x/maths.png" << "";
        // Both sources fail in turn: the id would climb out of the picture folder, and the web
        // address is not used offline, so the result is empty.
        QTest::newRow("id leaving the folder, web icon") << false << "/media/drive" << "../../etc/maths" << "http://x/maths.png" << "";
        QTest::newRow("empty id, web icon") << false << "/media/drive" << "" << "http://x/maths.png" << "";
        QTest::newRow("empty id, plain picture name")
            << false << "/media/drive" << "" << "maths_icon.png" << "/media/drive/.Tarsel_content/Subject_Icons/maths_icon.png";
        QTest::newRow("empty id, icon path leaving") << false << "/media/drive" << "" << "../secret.png" << "";
        QTest::newRow("online, web icon") << true << "" << "maths" << "http://x/maths.png" << "http://x/maths.png";
        // Being online does not make every icon value acceptable: a local path is refused, and the
        // result is empty.
        QTest::newRow("online, icon that is no web address") << true << "" << "maths" << "/etc/maths.png" << "";
    }
    void subjectPictureWithoutAnIdPicture()
    {
        QFETCH(bool, online);
        QFETCH(QString, contentPath);
        QFETCH(QString, id);
        QFETCH(QString, icon);
        QFETCH(QString, picture);
        Sandbox sandbox;
        Config config;
        // Offline rows keep the app type of a default Config; only online rows change it.
        if (online)
            config.appType = AppType::online;
        ConfigReader::setConfigForTesting(config);
        useContentPath(contentPath);
        const boost::json::object subject{{"id", id.toStdString()}, {"icon", icon.toStdString()}};
        QCOMPARE(getImageSource(subject), picture);
    }

    // A symbolic link on the drive that leads out of it gives no picture; a real file does.
    void picturesLeadingOutOfTheDriveAreNone()
    {
        Sandbox sandbox;
        const QString secret = sandbox.writeFile(QStringLiteral("secret.png"), "secret");
        const QString root = sandbox.path(QStringLiteral("drive/.Tarsel_content/"));
        // Besides being the real picture of the test, this file brings the Subject_Icons folder
        // into being, which the first link below needs. Creating a link does not create its parent
        // folders, hence also the mkpath that follows.
        sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/Subject_Icons/physics.png"), "png");
        QDir().mkpath(root + "Subject_video_listing_icons/maths");
        QVERIFY(QFile::link(secret, root + "Subject_Icons/maths.png"));
        QVERIFY(QFile::link(secret, root + "Subject_video_listing_icons/maths/maths1.png"));
        QDir().mkpath(sandbox.path(QStringLiteral("outside")));
        // The target folder is empty, so books_icon/maths.png does not exist at all. The last
        // comparison still expects no path, unlike the missing maths2.png in a real folder, whose
        // path is returned.
        QVERIFY(QFile::link(sandbox.path(QStringLiteral("outside")), root + "books_icon")); // a whole folder
        useContentPath(sandbox.path(QStringLiteral("drive")));

        QCOMPARE(getImageSource({{"id", "maths"}}), QString());
        QCOMPARE(getImageSource({{"id", "physics"}}), root + "Subject_Icons/physics.png");
        // Index 0 stands for maths1.png, which is the link to the secret file; index 1 stands for
        // maths2.png, which was never created.
        QCOMPARE(getListImageSource(0, Kind::video, QStringLiteral("maths")), QString());
        QCOMPARE(getListImageSource(1, Kind::video, QStringLiteral("maths")),
                 root + "Subject_video_listing_icons/maths/maths2.png"); // missing: a placeholder shows
        QCOMPARE(getImageSource({{"id", "maths"}}, QStringLiteral("books")), QString());
    }

    // The index counts from zero and the picture number from one, and the numbers start over. For
    // videos the cycle is twelve: index 11 gives 11 % 12 + 1 = 12, and index 13 gives 13 % 12 + 1
    // = 2. Scales are written as 1.0, because a row value must have exactly the type of its
    // column.
    void listThumbnails_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("video 14th shows picture 2") << 13 << Kind::video << "Subject_video_listing_icons/maths/maths2.png"
                                                    << QSize(120, 80) << 0.72;
        QTest::newRow("video 12th shows picture 12") << 11 << Kind::video << "Subject_video_listing_icons/maths/maths12.png"
                                                     << QSize(120, 80) << 0.72;
        QTest::newRow("book 7th shows picture 1") << 6 << Kind::pdf << "books_icon/books_stories_1.png" << QSize(60, 80) << 1.0;
        QTest::newRow("audio") << 8 << Kind::audio << "books_icon/audio_book3.png" << QSize(80, 80) << 1.0;
        QTest::newRow("html shows the subject") << 5 << Kind::html << "simulation_icons/maths.png" << QSize(60, 60) << 1.0;
        QTest::newRow("practice has none") << 0 << Kind::assessment << "" << QSize(0, 0) << 1.0;
    }
    void listThumbnails()
    {
        QFETCH(int, index);
        QFETCH(Kind, kind);
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(qreal, scale);
        Sandbox sandbox;
        // A kind without thumbnails expects an empty string; without this check the bare content
        // folder would be expected instead.
        const QString expected = file.isEmpty() ? QString() : QStringLiteral("/media/drive/.Tarsel_content/") + file;
        // One trailing separator on the content folder makes no difference.
        for (const auto &folder : {QStringLiteral("/media/drive"), QStringLiteral("/media/drive/")}) {
            useContentPath(folder);
            QCOMPARE(getListImageSource(index, kind, QStringLiteral("maths")), expected);
        }
        // Size and scale depend on the kind alone, so they are checked once, outside the loop over
        // folder spellings.
        QCOMPARE(getImageSize(kind), size);
        QCOMPARE(getImageScale(kind), scale);
    }

    void thumbnailOfASubjectIdLeavingTheFolderIsNone()
    {
        Sandbox sandbox;
        useContentPath(QStringLiteral("/media/drive"));
        QCOMPARE(getListImageSource(0, Kind::video, QStringLiteral("..")), QString());
        // Joined to simulation_icons, this id would resolve to b.png one level above that folder.
        // An id that starts harmlessly must therefore be refused as well, not just a plain "..".
        QCOMPARE(getListImageSource(0, Kind::html, QStringLiteral("a/../../b")), QString());
    }

    void grouping()
    {
        // Types and chapters are interleaved on purpose, so that grouping has to gather items that
        // are not neighbours.
        const QList<Content> items{item("video_lessons", "Fractions", "v1"), item("books_ncert", "Fractions", "b1"),
                                   item("vp_multimedia", "Decimals", "v2"), item("quizzes", "Fractions", "q1"),
                                   item("books_notes", "Decimals", "b2")};
        const auto byType = groupByContent(items);
        // Checked before the groups are indexed: a wrong count ends the test here instead of
        // reading past the end of the list.
        QCOMPARE(byType.size(), 3);
        QCOMPARE(byType[0].first, QStringLiteral("video"));
        QCOMPARE(byType[1].first, QStringLiteral("pdf"));
        // Groups come in the order their type first appears. "quizzes" has no known type, so its
        // item is kept in a group named "unset" rather than lost.
        QCOMPARE(byType[2].first, QStringLiteral("unset"));
        // Items keep their list order inside a group. The extra parentheses are needed because the
        // commas in the braces would otherwise split the macro's arguments.
        QCOMPARE(byType[0].second, (QList<Content>{items[0], items[2]}));
        QCOMPARE(byType[1].second, (QList<Content>{items[1], items[4]}));

        const auto byChapter = groupByChapterName(items);
        QCOMPARE(byChapter.size(), 2);
        // "Fractions" comes first because it appears first; sorting by name would put "Decimals"
        // ahead. The chapter groups also mix videos, books and the unknown type.
        QCOMPARE(byChapter[0].first, QStringLiteral("Fractions"));
        QCOMPARE(byChapter[0].second, (QList<Content>{items[0], items[1], items[3]}));
        QCOMPARE(byChapter[1].second, (QList<Content>{items[2], items[4]}));
    }
};

// Runs the tests with a core application and no GUI, so they need no display.
QTEST_GUILESS_MAIN(TestCategory)
#include "tst_category.moc"
