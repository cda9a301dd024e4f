#include "support/AppDriver.h"
#include "support/StoreOf.h"
#include "support/VirtualDisplay.h"

#include "models/LocalReport.h"
#include "models/User.h"
#include "services/database/Boxes.h"
#include "services/database/Database.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

// The search screen on the demo drive, driven through the program's automation channel: opened
// from the dashboard's search button, a search in English and one in Hindi (a pupil of each
// language), every kind of result opened in its player and closed again, the filter drawer, and
// Escape back to the dashboard. Screenshots of the results and the drawer at both window sizes.
namespace {

void seedPupil(const AppDriver &app, const QString &language)
{
    const User pupil = User{}.copyWith({.id = QStringLiteral("N1_Asha_7"),
                                        .fullName = QStringLiteral("Asha Verma"),
                                        .boardID = QStringLiteral("cbse"),
                                        .classID = QStringLiteral("7"),
                                        .language = language,
                                        .studentName = QStringLiteral("Asha")});
    withStoreOf(app, [&] {
        Database::putDataToBox<User>(Boxes::user, pupil, pupil.id);
        Database::updateAppData(Database::appData().copyWith({.loggedInUserID = pupil.id}));
    });
}

bool key(AppDriver &app, const QString &name) { return app.send({{"cmd", "key"}, {"key", name}}).value(QStringLiteral("ok")).toBool(); }

// The heading of each result group shown ("Video", "Pdf", …), in order.
QStringList headings(AppDriver &app)
{
    QStringList list;
    for (int g = 0; app.isShown(QStringLiteral("searchGroup_%1").arg(g)); ++g)
        list << app.property(QStringLiteral("searchGroup_%1").arg(g), QStringLiteral("heading")).toString();
    return list;
}

// Whether the text of `objectName` comes to hold a position past the start (the audio book's
// "00:02", the lesson's "0:01 / 0:06") within a while.
bool positionMovesOn(AppDriver &app, const QString &objectName)
{
    for (int i = 0; i < 100; ++i) {
        const QString text = app.property(objectName, QStringLiteral("text")).toString().section(u'/', 0, 0).trimmed();
        if (!text.isEmpty() && text != QLatin1String("00:00") && text != QLatin1String("0:00"))
            return true;
        QTest::qWait(200);
    }
    return false;
}

// Whether the reader comes to show its first page of a book of at least one page ("Page 01 of
// NN", in the pupil's language).
bool bookShowsItsFirstPage(AppDriver &app)
{
    static const QRegularExpression firstPage(QStringLiteral("^\\D*01\\D+0*[1-9]\\d*$"));
    for (int i = 0; i < 100; ++i) {
        const QString text = app.property(QStringLiteral("pageText"), QStringLiteral("text")).toString();
        if (firstPage.match(text).hasMatch())
            return true;
        QTest::qWait(200);
    }
    return false;
}

// Opens the first tile of every group of the selected chapter in its player, checks that it does
// its work (the lesson and the audio book move on, the book shows its first page) and comes back;
// returns the kinds opened ("video", "pdf", …), or a line saying what failed.
QStringList openEveryGroup(AppDriver &app, const QString &shotPrefix)
{
    QStringList opened;
    const QStringList kinds = headings(app);
    for (int g = 0; g < kinds.size(); ++g) {
        const QString tile = QStringLiteral("searchTile_%1_0").arg(g);
        const QString kind = app.property(tile, QStringLiteral("kind")).toString();
        if (!app.click(tile))
            return opened << QStringLiteral("no tile ") + tile;
        if (kind == QLatin1String("video")) {
            if (!app.waitShown(QStringLiteral("searchVideoDialog")))
                return opened << QStringLiteral("no video dialog");
            if (!positionMovesOn(app, QStringLiteral("positionText")))
                return opened << QStringLiteral("the lesson does not play");
            // The dialog shows the lesson's picture, not the black behind it.
            const QImage shot(app.screenshot(shotPrefix + QStringLiteral("-video-1920x1080")));
            if (shot.isNull() || shot.pixelColor(shot.width() / 2, shot.height() / 2).lightness() <= 40)
                return opened << QStringLiteral("the video dialog's picture is black");
            app.click(QStringLiteral("searchVideoClose"));
            QTest::qWait(500);
        } else {
            const QString route = kind == QLatin1String("pdf")          ? QStringLiteral("/read")
                                  : kind == QLatin1String("audio")      ? QStringLiteral("/audio")
                                  : kind == QLatin1String("html")       ? QStringLiteral("/webview")
                                  : kind == QLatin1String("assessment") ? QStringLiteral("/practice")
                                                                        : QString();
            if (route.isEmpty() || !app.waitRoute(route))
                return opened << QStringLiteral("not opened: ") + kind;
            if (kind == QLatin1String("audio") && !positionMovesOn(app, QStringLiteral("positionText")))
                return opened << QStringLiteral("the audio book does not play: ") + app.state(QStringLiteral("AudioCubit"));
            if (kind == QLatin1String("pdf") && !bookShowsItsFirstPage(app))
                return opened << QStringLiteral("the book shows no page");
            QTest::qWait(1200);
            app.screenshot(shotPrefix + QStringLiteral("-") + kind + QStringLiteral("-1920x1080"));
            if (kind == QLatin1String("assessment")) {
                app.click(QStringLiteral("practiceBack"));
                if (app.waitShown(QStringLiteral("closeAnyway"), 2000))
                    app.click(QStringLiteral("closeAnyway"));
            } else {
                app.click(QStringLiteral("backButton"));
            }
            if (!app.waitRoute(QStringLiteral("/search")))
                return opened << QStringLiteral("not back from ") + kind;
        }
        opened << kind;
    }
    return opened;
}

// Searches `query` by typing it and pressing Enter; waits for the results.
bool search(AppDriver &app, const QString &query)
{
    if (!app.setText(QStringLiteral("searchInput"), query) || !key(app, QStringLiteral("Return")))
        return false;
    if (app.waitShown(QStringLiteral("searchResults")))
        return true;
    app.screenshot(QStringLiteral("search-failed"));
    qWarning() << "search state" << app.state(QStringLiteral("SearchCubit")) << app.property(QStringLiteral("searchInput"), QStringLiteral("text"));
    return false;
}

// The kinds opened over every chapter line of the results, each kind once.
QSet<QString> openAcrossChapters(AppDriver &app, const QString &shotPrefix)
{
    // The large window shows every group of a chapter without scrolling, so each tile is clicked
    // where it is drawn.
    app.resize(1920, 1080);
    QTest::qWait(600);
    QSet<QString> kinds;
    for (int line = 0; line < 40; ++line) {
        const QString name = QStringLiteral("searchChapter_%1").arg(line);
        if (!app.isShown(name))
            continue;
        app.click(name);
        QTest::qWait(300);
        bool fresh = false;
        for (int g = 0; app.isShown(QStringLiteral("searchTile_%1_0").arg(g)); ++g)
            fresh = fresh || !kinds.contains(app.property(QStringLiteral("searchTile_%1_0").arg(g), QStringLiteral("kind")).toString());
        if (!fresh)
            continue;
        for (const auto &k : openEveryGroup(app, shotPrefix + QString::number(line)))
            kinds.insert(k);
    }
    app.resize(1366, 768);
    QTest::qWait(400);
    return kinds;
}

} // namespace

class TestE2ESearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // On X, where the lessons' pictures show (the offscreen platform leaves them black).
    void initTestCase() { QVERIFY2(m_display.start(), "Xvfb starts a virtual display"); }

    void searchInEnglish()
    {
        AppDriver app;
        seedPupil(app, QStringLiteral("english"));
        QVERIFY2(app.start(m_display.appOptions()), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        QVERIFY(app.click(QStringLiteral("searchButton")));
        QVERIFY(app.waitRoute(QStringLiteral("/search")));
        QVERIFY(app.waitShown(QStringLiteral("searchIdle")));
        QTest::qWait(400);
        app.screenshot(QStringLiteral("search-idle-1366x768"));

        // A blank search is refused; the start view stays.
        QVERIFY(app.setText(QStringLiteral("searchInput"), QStringLiteral("   ")));
        QVERIFY(app.click(QStringLiteral("searchGo")));
        QTest::qWait(500);
        QVERIFY(app.isShown(QStringLiteral("searchIdle")));

        // A chapter name finds its videos, books, practice and simulations; the audio books are
        // found by their own title.
        QVERIFY2(search(app, QStringLiteral("Algebra")), qPrintable(app.log().right(3000)));
        QTest::qWait(800);
        QVERIFY(app.shootBothSizes(QStringLiteral("search-results-english")));
        QSet<QString> kinds = openAcrossChapters(app, QStringLiteral("search-en"));
        QVERIFY(search(app, QStringLiteral("Audio Story")));
        QTest::qWait(500);
        kinds.unite(openAcrossChapters(app, QStringLiteral("search-en-audio")));
        QVERIFY(search(app, QStringLiteral("Algebra")));
        QTest::qWait(500);
        for (const char *kind : {"video", "pdf", "assessment", "audio", "html"})
            QVERIFY2(kinds.contains(QLatin1String(kind)), qPrintable(QStringList(kinds.values()).join(u',')));

        // The lessons watched were recorded, with their time, when their dialog closed.
        QList<LocalReport> records;
        withStoreOf(app, [&] { records = Database::getBox<LocalReport>(Boxes::contentReport).values(); });
        const auto lesson = std::ranges::find_if(records, [](const LocalReport &r) { return r.contentType == QLatin1String("video"); });
        QVERIFY(lesson != records.cend());
        QVERIFY2(lesson->time > 500, qPrintable(QString::number(lesson->time)));

        // The filter drawer, narrowed to video lessons only.
        QVERIFY(app.click(QStringLiteral("filterButton")));
        QVERIFY(app.waitShown(QStringLiteral("filterApply")));
        QTest::qWait(600);
        QVERIFY(app.shootBothSizes(QStringLiteral("search-filter")));
        QVERIFY(app.click(QStringLiteral("categoriesOption_4"))); // video_lessons
        QVERIFY(app.click(QStringLiteral("filterApply")));
        QTest::qWait(600);
        QCOMPARE(headings(app), QStringList{"Video"});
        app.screenshot(QStringLiteral("search-filtered-1366x768"));

        // Deleting the text brings the start view back; Escape leaves for the dashboard.
        QVERIFY(app.setText(QStringLiteral("searchInput"), QString()));
        QVERIFY(app.waitShown(QStringLiteral("searchIdle")));
        QVERIFY(key(app, QStringLiteral("Escape")));
        QVERIFY(app.waitRoute(QStringLiteral("/dashboard")));
    }

    void searchInHindi()
    {
        AppDriver app;
        seedPupil(app, QStringLiteral("hindi"));
        QVERIFY2(app.start(m_display.appOptions()), qPrintable(app.log()));
        QVERIFY2(app.waitRoute(QStringLiteral("/dashboard"), 30000), qPrintable(app.log()));
        QVERIFY(app.click(QStringLiteral("searchButton")));
        QVERIFY(app.waitRoute(QStringLiteral("/search")));
        QVERIFY2(search(app, QString::fromUtf8("बीजगणित")), qPrintable(app.log().right(3000)));
        QTest::qWait(800);
        QVERIFY(app.shootBothSizes(QStringLiteral("search-results-hindi")));
        QSet<QString> kinds = openAcrossChapters(app, QStringLiteral("search-hi"));
        QVERIFY(search(app, QString::fromUtf8("ऑडियो कहानी")));
        QTest::qWait(500);
        kinds.unite(openAcrossChapters(app, QStringLiteral("search-hi-audio")));
        for (const char *kind : {"video", "pdf", "assessment", "audio", "html"})
            QVERIFY2(kinds.contains(QLatin1String(kind)), qPrintable(QStringList(kinds.values()).join(u',')));
        QVERIFY(app.click(QStringLiteral("searchBack")));
        QVERIFY(app.waitRoute(QStringLiteral("/dashboard")));
    }

private:
    VirtualDisplay m_display;
};

QTEST_MAIN(TestE2ESearch)
#include "tst_e2e_search.moc"
