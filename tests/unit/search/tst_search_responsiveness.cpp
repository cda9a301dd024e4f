// The window keeps drawing while a large search runs: a class index of 100,000 entries and a
// query that every entry contains (150,000 items to build), searched while a window animates.
// The matching and the building happen on the worker, so the frames keep coming all along; were
// they done on the UI thread, one gap between two frames would cover most of the search.
#include "LargeSearchIndex.h"

#include "models/User.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/UserMgr.h"
#include "state/search/SearchCubit.h"
#include "state/search/SearchGlobals.h"
#include "support/TestSupport.h"
#include "util/Json.h"
#include "util/ServiceLocator.h"

#include <QElapsedTimer>
#include <QQuickView>
#include <QTest>

using TestSupport::Sandbox;

class TestSearchResponsiveness : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void framesKeepComingDuringALargeSearch()
    {
        Sandbox sandbox;
        User pupil;
        pupil.boardID = QStringLiteral("cbse");
        pupil.language = QStringLiteral("english");
        pupil.classID = QStringLiteral("7");
        UserMgr::replaceUser(pupil);
        const int entries = 100'000;
        ContentMgr::installSearchFileForTesting(Json::parseObject(LargeSearchIndex::searchFile(entries)));

        // A window whose animation asks for a frame after every frame.
        const QString qml = sandbox.writeFile(QStringLiteral("spinner.qml"),
                                              "import QtQuick\nRectangle { width: 200; height: 200; color: \"white\"\n"
                                              "  Rectangle { anchors.centerIn: parent; width: 80; height: 80; color: \"teal\"\n"
                                              "    RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite } } }\n");
        QQuickView view;
        view.setSource(QUrl::fromLocalFile(qml));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QElapsedTimer clock;
        clock.start();
        QList<qint64> frames;
        connect(&view, &QQuickWindow::frameSwapped, this, [&] { frames << clock.elapsed(); });
        QTest::qWait(300);

        auto &cubit = sl().get<SearchCubit>();
        qint64 loadingAt = -1;
        connect(&cubit, &CubitBase::stateChanged, this, [&] {
            if (cubit.status() == SearchCubit::Loading)
                loadingAt = clock.elapsed();
        });
        sl().get<SearchGlobals>().setSearchText(QStringLiteral("–")); // in every entry text
        TestSupport::wait(cubit.searchWithQuery());
        const qint64 doneAt = clock.elapsed();
        QCOMPARE(cubit.status(), SearchCubit::Result);
        QCOMPARE(std::get<SearchResultState>(cubit.state()).result.results.size(), entries * 3 / 2);
        QVERIFY(loadingAt >= 0);

        // The gaps between frames from the loading state to the result on screen, the edges
        // counted as frames.
        QList<qint64> during{loadingAt};
        for (qint64 at : frames)
            if (at > loadingAt && at < doneAt)
                during << at;
        during << doneAt;
        qint64 longest = 0;
        for (qsizetype i = 1; i < during.size(); ++i)
            longest = std::max(longest, during[i] - during[i - 1]);
        const qint64 working = doneAt - loadingAt - SearchCubit::kLoadingWaitMs;
        qInfo("search of %d entries: %lld ms after the pause, %lld frames meanwhile, longest gap %lld ms", entries,
              working, qint64(during.size() - 2), longest);
        QVERIFY2(during.size() - 2 >= 5, "the window drew (almost) nothing while the search ran");
        QVERIFY2(longest < std::max<qint64>(100, working / 2), "one gap between frames covers most of the search");
    }
};

QTEST_MAIN(TestSearchResponsiveness)
#include "tst_search_responsiveness.moc"
