// The subject page and the STEM page as their state holders drive them: tabs in tab order,
// chapters and the items shown for the picked chapter, taps by kind, the online empty answer and
// the 300 ms tap debounce of the STEM list, all on the test clock.
#include "BrowseFixtures.h"

#include "config/ConfigReader.h"
#include "models/LocalReport.h"
#include "models/User.h"
#include "services/api/RemoteApiService.h"
#include "services/database/Boxes.h"
#include "services/database/Database.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/UserMgr.h"
#include "state/dashboard/ExtraContent.h"
#include "state/player/PlayerController.h"
#include "state/router/AppRouter.h"
#include "state/stem/StemCubit.h"
#include "state/stem/StemGlobals.h"
#include "state/subject/SubjectCubit.h"
#include "state/subject/SubjectGlobals.h"
#include "support/HeldHost.h"
#include "support/TestSupport.h"
#include "util/Clock.h"
#include "util/Json.h"
#include "util/ServiceLocator.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <optional>

using TestSupport::Sandbox;

namespace {

// The pupil of class 7 and the class content of the fixture, on a content folder in the sandbox.
void offlineWorld(Sandbox &sandbox)
{
    User user;
    user.id = QStringLiteral("u1");
    user.boardID = QStringLiteral("cbse");
    user.classID = QStringLiteral("7");
    user.language = QStringLiteral("english");
    UserMgr::replaceUser(user);
    ContentMgr::classMap = Json::parseObject(BrowseFixtures::classContent());
    sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/simulation/motion.html"), "<html></html>");
    Database::updateAppData(Database::appData().copyWith({.offlineContentPath = sandbox.path(QStringLiteral("drive"))}));
}

Subject maths() { return Subject{QString(), QStringLiteral("Mathematics"), QStringLiteral("MATHS"), QStringLiteral("maths"), 0xFF166B3F}; }

ExtraContent strip(const QString &categoryId, const QString &subjectId)
{
    ExtraContent extra;
    extra.name = subjectId.toUpper();
    extra.subject = Subject{QString(), subjectId, subjectId, subjectId, 0xFF0077FF};
    extra.categoryId = categoryId;
    extra.count = 6;
    return extra;
}

// Moves the test clock on in small steps, letting every woken wait run.
void advance(ManualClock &clock, int ms)
{
    for (int done = 0; done < ms; done += 50) {
        clock.advance(std::min(50, ms - done));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
}

QStringList column(const ListModelBase *model, const QByteArray &role)
{
    QStringList values;
    for (int row = 0; row < model->count(); ++row)
        values.append(model->value(row, role).toString());
    return values;
}

QString shownContent(const QVariantMap &arguments) { return arguments.value(QStringLiteral("content")).toMap().value(QStringLiteral("name")).toString(); }

// The profile and content service on loopback, answering every request with `status` and `body`
// (JSON), and an online pupil signed in to it.
struct ContentService {
    QTcpServer server;
    int requests = 0;
    int status = 200;
    QByteArray body = R"({"data": []})";

    ContentService()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            QTcpSocket *socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                ++requests;
                socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/json\r\nConnection: close\r\n"
                              "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
        });
        Config config;
        config.appType = AppType::online;
        config.zeltoBaseUrl = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
        ConfigReader::setConfigForTesting(config);
        RemoteApiService::resetForTesting();
        User user;
        user.id = QStringLiteral("u1");
        user.authToken = QStringLiteral("token");
        UserMgr::replaceUser(user);
    }
    ~ContentService() { RemoteApiService::resetForTesting(); }
};

} // namespace

class TestBrowsePages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The tabs in tab order; the video tab lists the first chapter's videos, a picked chapter
    // its own; the practice tab every topic whatever the chapter; the picked chapter survives the
    // tab change.
    void subjectTabsAndChapters()
    {
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        offlineWorld(sandbox);
        auto &cubit = sl().get<SubjectCubit>();
        BrowseView *view = cubit.view();

        cubit.open(maths());
        QCOMPARE(cubit.status(), SubjectCubit::Categories);
        QCOMPARE(column(view->categories(), "categoryId"), (QStringList{"video_lessons", "practice", "books_ncert", "vp_practice"}));
        advance(clock, 250 + 400 + 400 + 400);
        QCOMPARE(view->sidebarMode(), BrowseView::SidebarChapters);
        QCOMPARE(column(view->chapters(), "name"), (QStringList{"Algebra", "Geometry"}));
        QCOMPARE(column(view->chapters(), "number"), (QStringList{"01.", "02."}));
        QCOMPARE(view->contentMode(), BrowseView::ContentTiles);
        QCOMPARE(column(view->tiles(), "name"), (QStringList{"Variables", "Equations"}));

        cubit.selectChapter(1);
        QCOMPARE(cubit.status(), SubjectCubit::UpdateChapter);
        QCOMPARE(SubjectGlobals::selectedChapterData.name, QStringLiteral("Geometry"));
        QCOMPARE(column(view->tiles(), "name"), QStringList{"Angles"});

        cubit.selectTab(1);
        advance(clock, 400);
        QCOMPARE(SubjectGlobals::selectedMime, CategoryMimeTypes::assessment);
        QCOMPARE(column(view->tiles(), "name"), (QStringList{"Linear equations", "Triangles"}));
        cubit.selectTab(0);
        advance(clock, 400);
        QCOMPARE(column(view->tiles(), "name"), QStringList{"Angles"});

        // A category with no chapter list on the drive fails its load.
        ContentMgr::subjectsDt.erase("books_ncert");
        cubit.selectTab(2);
        advance(clock, 400);
        QCOMPARE(cubit.status(), SubjectCubit::ContentFailed);
        QCOMPARE(view->contentMode(), BrowseView::ContentFailed);

        // Another subject starts afresh: no chapter picked, the first tab.
        cubit.closePage();
        QVERIFY(ContentMgr::subjectsDt.empty());
        cubit.open(maths());
        QCOMPARE(SubjectGlobals::selectedChapterData, ChapterData{});
        QCOMPARE(view->selectedTab(), 0);
        QCOMPARE(view->sidebarMode(), BrowseView::SidebarLoading);
        // The page's loads end within the test instead of waiting for ever.
        for (int i = 0; i < 20 && clock.pendingWaits() > 0; ++i)
            advance(clock, 400);
        QCOMPARE(clock.pendingWaits(), 0);
    }

    // Taps by kind: a video plays in the shared player (the one already loaded restarts instead),
    // a practice topic opens the practice screen only for the category "practice".
    void subjectTaps()
    {
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        offlineWorld(sandbox);
        auto &cubit = sl().get<SubjectCubit>();
        auto &player = sl().get<PlayerController>();
        auto &router = sl().get<AppRouter>();
        router.push(Route::Subject);
        cubit.open(maths());
        advance(clock, 2000);

        cubit.tapTile(1);
        QTRY_COMPARE(player.playContentName(), QStringLiteral("Equations"));
        QCOMPARE(player.playList().size(), 2);
        QCOMPARE(player.currentPlayIndex(), 1);
        // Tapping the loaded item again neither reloads nor records it.
        cubit.tapTile(1);
        advance(clock, 100);
        QCOMPARE(player.currentPlayIndex(), 1);
        QVERIFY(Database::getBox<LocalReport>(Boxes::contentReport).isEmpty());

        // A tab change closes the player and records the lesson.
        clock.advance(4000);
        cubit.selectTab(1);
        advance(clock, 400);
        QVERIFY(!player.hasContent());
        QCOMPARE(Database::getBox<LocalReport>(Boxes::contentReport).size(), 1);

        cubit.tapTile(0);
        QCOMPARE(router.current(), Route::Practice);
        QCOMPARE(shownContent(router.stack().last().arguments), QStringLiteral("Linear equations"));
        router.pop();
        cubit.selectTab(3);
        advance(clock, 400);
        cubit.tapTile(0);
        QCOMPARE(router.current(), Route::Tests);
    }

    // Online, a category whose answer holds an empty "data" list: the sidebar says there are no
    // chapters and the content area says there is nothing, instead of loading for ever.
    void subjectOnlineEmptyData()
    {
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        ContentService service;
        ContentMgr::subjectCategoriesOnline = Json::parseObject(QByteArray(R"({"maths": ["video_lessons", "practice"]})"));

        auto &cubit = sl().get<SubjectCubit>();
        cubit.open(maths());
        QCOMPARE(column(cubit.view()->categories(), "categoryId"), (QStringList{"video_lessons", "practice"}));
        advance(clock, 650);
        QTRY_COMPARE(service.requests, 2);
        QTRY_COMPARE(cubit.view()->sidebarMode(), BrowseView::SidebarNoChapters);
        QCOMPARE(cubit.status(), SubjectCubit::NoChapter);
        QCOMPARE(cubit.view()->contentMode(), BrowseView::ContentNone);
    }

    // Where no content load follows, the content area says so instead of waiting for ever: a
    // subject without categories or whose categories failed; an online STEM list whose one
    // answer failed or held no chapter; an online STEM category without its sub-categories.
    void nothingLeftToLoad_data()
    {
        QTest::addColumn<QString>("page"); // "subject", or the STEM page's category
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("status"); // the content service's answer
        QTest::addColumn<int>("content");
        QTest::newRow("subject without categories") << "subject" << false << 200 << int(BrowseView::ContentNone);
        QTest::newRow("subject whose categories failed") << "subject" << true << 200 << int(BrowseView::ContentFailed);
        QTest::newRow("STEM list not loaded") << "activity_videos" << true << 500 << int(BrowseView::ContentFailed);
        QTest::newRow("STEM list without chapters") << "activity_videos" << true << 200 << int(BrowseView::ContentNone);
        QTest::newRow("STEM sub-categories missing") << "puzzles" << true << 200 << int(BrowseView::ContentFailed);
    }
    void nothingLeftToLoad()
    {
        QFETCH(QString, page);
        QFETCH(bool, online);
        QFETCH(int, status);
        QFETCH(int, content);
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        offlineWorld(sandbox);
        std::optional<ContentService> service;
        if (online) {
            service.emplace();
            service->status = status;
        }
        BrowseView *view = nullptr;
        if (page == QLatin1String("subject")) {
            auto &cubit = sl().get<SubjectCubit>();
            view = cubit.view();
            cubit.open(Subject{QString(), QStringLiteral("Art"), QStringLiteral("ART"), QStringLiteral("art"), 0xFF166B3F});
        } else {
            auto &cubit = sl().get<StemCubit>();
            view = cubit.view();
            cubit.open(strip(page, QStringLiteral("maths")));
        }
        advance(clock, 2000);
        QTRY_COMPARE(int(view->contentMode()), content);
    }

    // "The same item" is the same identity, never the same name: with nothing loaded no tile
    // (not even one without a name) is the one playing; two lessons both called "Introduction"
    // in two chapters are two lessons, and a tap on the second plays it.
    void sameItemIsTheSameIdentity()
    {
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        offlineWorld(sandbox);
        auto &cubit = sl().get<StemCubit>();
        auto &player = sl().get<PlayerController>();
        sl().get<AppRouter>().push(Route::Stem);
        BrowseView *view = cubit.view();
        cubit.open(strip(QStringLiteral("activity_videos"), QStringLiteral("maths")));
        advance(clock, 1000);
        // The tiles the page marks "Currently Playing", as ContentTile decides it.
        auto playingTiles = [&] {
            QStringList names;
            for (int row = 0; row < view->tiles()->count(); ++row)
                if (player.hasContent() && view->tiles()->value(row, "identity").toString() == player.playContentIdentity())
                    names << view->tiles()->value(row, "name").toString();
            return names;
        };

        cubit.selectChapter(1);
        QCOMPARE(column(view->tiles(), "name"), (QStringList{"Introduction", ""}));
        QVERIFY(!player.hasContent());
        QCOMPARE(playingTiles(), QStringList{});

        cubit.selectChapter(0);
        cubit.tapListTile(0);
        advance(clock, 300);
        QTRY_COMPARE(player.playContentIdentity(), view->tiles()->value(0, "identity").toString());
        QCOMPARE(playingTiles(), QStringList{"Introduction"});

        cubit.selectChapter(1);
        QCOMPARE(playingTiles(), QStringList{}); // the other chapter's "Introduction" is not playing
        const QString second = view->tiles()->value(0, "identity").toString();
        cubit.tapListTile(0);
        advance(clock, 300);
        QTRY_COMPARE(player.playContentIdentity(), second);
        QCOMPARE(player.playContent()->offlineLink, QStringLiteral("lesson_3.mp4"));
        QCOMPARE(playingTiles(), QStringList{"Introduction"});
        cubit.closePage();
    }

    // However a page ends, its player closes and the lesson's time is recorded: the back button
    // or Escape (a pop), another route put in its place, the whole stack replaced (an expired
    // online sign-in, a sign-out).
    void everyWayAPageEndsRecordsItsLesson_data()
    {
        QTest::addColumn<bool>("stem");
        QTest::addColumn<int>("ending"); // AppRouter::Operation
        for (bool stem : {false, true}) {
            const char *page = stem ? "STEM" : "subject";
            QTest::addRow("%s page, back", page) << stem << int(AppRouter::Pop);
            QTest::addRow("%s page, replaced", page) << stem << int(AppRouter::Replace);
            QTest::addRow("%s page, everything replaced by the splash", page) << stem << int(AppRouter::ReplaceAll);
        }
    }
    void everyWayAPageEndsRecordsItsLesson()
    {
        QFETCH(bool, stem);
        QFETCH(int, ending);
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        offlineWorld(sandbox);
        auto &player = sl().get<PlayerController>();
        auto &router = sl().get<AppRouter>();
        router.push(Route::Dashboard);
        if (stem) {
            router.push(Route::Stem);
            sl().get<StemCubit>().open(strip(QStringLiteral("activity_videos"), QStringLiteral("maths")));
            advance(clock, 1000);
            sl().get<StemCubit>().tapListTile(1);
            advance(clock, 300);
        } else {
            router.push(Route::Subject);
            sl().get<SubjectCubit>().open(maths());
            advance(clock, 2000);
            sl().get<SubjectCubit>().tapTile(1);
        }
        QTRY_VERIFY(player.hasContent());
        clock.advance(4000);

        switch (AppRouter::Operation(ending)) {
        case AppRouter::Pop: QVERIFY(router.pop()); break;
        case AppRouter::Replace: router.replace(Route::Search); break;
        default: router.replaceAll(Route::Splash); break;
        }
        QTRY_VERIFY(!player.hasContent());
        QVERIFY(!player.player());
        const QList<LocalReport> records = Database::getBox<LocalReport>(Boxes::contentReport).values();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().time, 4000);
        QCOMPARE(records.first().contentName, stem ? QStringLiteral("Cutting") : QStringLiteral("Equations"));
        // Leaving another route later closes nothing more.
        router.push(Route::Faq);
        router.pop();
        QCOMPARE(Database::getBox<LocalReport>(Boxes::contentReport).size(), 1);
    }

    // An offline audio strip: the sidebar lists the chapters, the list shows the first chapter's
    // items with the audio pictures; two taps within 300 ms open only the second item.
    void stemAudioListAndDebounce()
    {
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        offlineWorld(sandbox);
        auto &cubit = sl().get<StemCubit>();
        auto &router = sl().get<AppRouter>();
        router.push(Route::Stem);
        BrowseView *view = cubit.view();

        cubit.open(strip(QStringLiteral("audio_books"), QStringLiteral("maths")));
        QVERIFY(!cubit.tabbed());
        advance(clock, 1000);
        QCOMPARE(column(view->chapters(), "name"), (QStringList{"One", "Two", "Three"}));
        QCOMPARE(column(view->tiles(), "name"), (QStringList{"One A", "One B"}));
        const QStringList pictures = column(view->tiles(), "thumbnail");
        QVERIFY2(pictures.value(0).endsWith(QLatin1String("/books_icon/audio_book1.png")), qPrintable(pictures.value(0)));
        QVERIFY(pictures.value(1).endsWith(QLatin1String("/books_icon/audio_book2.png")));
        cubit.selectChapter(2);
        QCOMPARE(column(view->tiles(), "name"), (QStringList{"Three A", "Three B"}));

        cubit.tapListTile(0);
        advance(clock, 150);
        cubit.tapListTile(1);
        advance(clock, 150);
        QCOMPARE(router.current(), Route::Stem);
        advance(clock, 200);
        QCOMPARE(router.current(), Route::Audio);
        QCOMPARE(std::count_if(router.stack().begin(), router.stack().end(), [](const RouteEntry &e) { return e.route == Route::Audio; }), 1);
        QCOMPARE(shownContent(router.stack().last().arguments), QStringLiteral("Three B"));
    }

    // A simulation opens the web content viewer with its file address; a subject missing from
    // the extra content fails the chapters (the sidebar's chapter error).
    void stemSimulationAndMissingSubject()
    {
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        offlineWorld(sandbox);
        auto &cubit = sl().get<StemCubit>();
        auto &router = sl().get<AppRouter>();
        router.push(Route::Stem);

        cubit.open(strip(QStringLiteral("simulation_content"), QStringLiteral("science")));
        advance(clock, 1000);
        QCOMPARE(column(cubit.view()->tiles(), "name"), QStringList{"Moving things"});
        cubit.tapListTile(0);
        advance(clock, 300);
        QCOMPARE(router.current(), Route::WebView);
        const QString path = router.stack().last().arguments.value(QStringLiteral("path")).toString();
        QVERIFY2(path.startsWith(QLatin1String("file:///")) && path.endsWith(QLatin1String("/simulation/motion.html")), qPrintable(path));
        router.pop();

        cubit.closePage();
        QVERIFY(ContentMgr::extraContents.empty());
        cubit.open(strip(QStringLiteral("simulation_content"), QStringLiteral("maths")));
        advance(clock, 1000);
        QCOMPARE(cubit.view()->sidebarMode(), BrowseView::SidebarFailed);
        QCOMPARE(cubit.status(), StemCubit::ContentFailed);
    }

    // A classroom PC asks the host for the activity before the viewer opens; a STEM page closed
    // while the host has not answered yet opens nothing once it does.
    void stemActivityAnsweredAfterThePageClosed()
    {
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        offlineWorld(sandbox);
        HeldHost host(sandbox.path(QStringLiteral("drive")));
        host.holds = [](const QString &target) { return target.contains(QLatin1String("simulation/")); };
        QVERIFY(host.useOnThisPc());
        auto &cubit = sl().get<StemCubit>();
        auto &router = sl().get<AppRouter>();
        router.push(Route::Dashboard);
        router.push(Route::Stem);

        cubit.open(strip(QStringLiteral("simulation_content"), QStringLiteral("science")));
        advance(clock, 1000);
        cubit.tapListTile(0);
        advance(clock, 300);
        QTRY_COMPARE(host.held(), 1);
        cubit.closePage();
        router.pop();
        host.release();
        QTRY_VERIFY(host.requests().size() == 1 && host.held() == 0);
        QTest::qWait(200); // the answer reaches the page's tap
        QCOMPARE(router.current(), Route::Dashboard);
    }
};

QTEST_MAIN(TestBrowsePages)
#include "tst_browse_pages.moc"
