#pragma once

#include "models/Subject.h"
#include "state/Cubit.h"
#include "state/PageTicket.h"
#include "state/QmlSingleton.h"
#include "state/browse/BrowseView.h"
#include "state/router/RouteWatch.h"
#include "state/subject/SubjectStates.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QVariantMap>

// State holder of the subject page: the subject's category tabs (in tab order), the chapters of
// its video category for the sidebar, and the content of the selected tab, from the class content
// of the drive (offline) or the profile and content service (online). The page shows what
// `view` holds; tile taps play videos in the shared player or open the item's screen.
//
// Loads run with fixed waits (250 ms after the tabs, 400 ms before each load) and are not
// locked against each other: a tab change while a load runs lets both emit, the later one
// winning. A load that a closed or newly opened page started emits nothing. A subject without
// categories (or whose categories failed) has no content to load: the content area says so
// instead of waiting.
class SubjectCubit
    : public CubitBase,
      public StateStore<SubjectCubit, SubjectInitialState, SubjectCategories, SubjectCategoryFailedState, SubjectChapterState,
                        SubjectNoChapterState, SubjectChapterFailedState, SubjectUpdateChapterState, SubjectContentLoadingState,
                        SubjectContentState, SubjectContentFailedState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(SubjectCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(BrowseView *view READ view CONSTANT)
    Q_PROPERTY(QString subjectName READ subjectName NOTIFY pageChanged)
    Q_PROPERTY(QString subjectIcon READ subjectIcon NOTIFY pageChanged)
    Q_PROPERTY(QColor subjectColor READ subjectColor NOTIFY pageChanged)
    // The chapter count line of the header ("05 Chapters").
    Q_PROPERTY(QString chapterCountLine READ chapterCountLine NOTIFY stateChanged)
    // Whether the player shows its autoplay switch (every mode but online).
    Q_PROPERTY(bool showAutoplay READ showAutoplay CONSTANT)
public:
    enum Status {
        Initial,
        Categories,
        CategoryFailed,
        Chapters,
        NoChapter,
        ChapterFailed,
        UpdateChapter,
        ContentLoading,
        ContentLoaded,
        ContentFailed
    };
    Q_ENUM(Status)

    static constexpr int kTabsWaitMs = 250;
    static constexpr int kLoadWaitMs = 400;

    explicit SubjectCubit(QObject *parent);
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }
    BrowseView *view() { return &m_view; }
    QString subjectName() const;
    QString subjectIcon() const;
    QColor subjectColor() const;
    QString chapterCountLine() const;
    bool showAutoplay() const;

    // Opening the page with the route's subject: the tabs, then the chapters.
    Q_INVOKABLE void openPage(const QVariantMap &subject);
    QCoro::Task<> open(Subject subject);
    // Closing it: the player is closed (its time recorded), the page's values reset. Runs by
    // itself when the page's route leaves the route stack, whatever removes it.
    Q_INVOKABLE void closePage();

    // Sets the subject's part of the class content (offline); a failure is logged.
    static void initSubject();
    QCoro::Task<> fetchCategories();
    QCoro::Task<> fetchChapters();
    QCoro::Task<> fetchDataWithCategoryID(QString categoryId, CategoryMimeTypes kind, Subject subject);
    void updateSelectedChapter(const ChapterData &chapter);
    QCoro::Task<> handleTabChange(Category category);

    // Screen actions: a chapter of the sidebar, a tab, a tile of the content area, the player's
    // close button.
    Q_INVOKABLE void selectChapter(int row);
    Q_INVOKABLE void selectTab(int row);
    Q_INVOKABLE void tapTile(int row);
    Q_INVOKABLE void closePlayer();

Q_SIGNALS:
    void pageChanged();

private:
    void go(State next);

    BrowseView m_view;
    // The page's route entry: however it leaves the route stack, the page closes.
    RouteWatch m_routeWatch{[this] { closePage(); }, this};
    int m_page = 0;
};
