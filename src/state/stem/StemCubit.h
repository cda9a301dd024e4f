#pragma once

#include "state/Cubit.h"
#include "state/PageTicket.h"
#include "state/QmlSingleton.h"
#include "state/browse/BrowseView.h"
#include "state/router/RouteWatch.h"
#include "state/dashboard/ExtraContent.h"
#include "state/stem/StemStates.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QVariantMap>

// State holder of the STEM page, opened from a tile of an extra strip of the dashboard: the
// chapters of that extra category for the subject and their items of every kind, from the class
// content's "extra_content" (offline) or the profile and content service (online). An extra
// category of kind `subject` has sub-categories, shown as tabs (online).
//
// What the page shows where the rules leave it open: a sidebar with no chapter says there is
// nothing here yet; a failed content load says so and offers to try again (tryAgain() opens the
// page anew); an offline `subject`-kind category, whose list is always empty, says there is
// nothing here yet. Where no content load follows (no sub-categories, or an online list whose one
// answer failed or held no chapter) the content area says so too, with "Try Again" after a
// failure, instead of waiting. A tap on a tile of the single list waits 300 ms and is dropped when another
// tap comes meanwhile. A load that a closed or newly opened page started emits nothing.
class StemCubit
    : public CubitBase,
      public StateStore<StemCubit, StemInitialState, StemCategories, StemCategoryFailedState, StemChapterLoadingState, StemChapterState,
                        StemNoChapterState, StemChapterFailedState, StemUpdateChapterState, StemContentLoadingState, StemContentState,
                        StemContentFailedState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(StemCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(BrowseView *view READ view CONSTANT)
    // The header of the sidebar: the strip tile's name, count line, picture and colour.
    Q_PROPERTY(QString title READ title NOTIFY pageChanged)
    Q_PROPERTY(QString countLine READ countLine NOTIFY pageChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY pageChanged)
    Q_PROPERTY(QColor color READ color NOTIFY pageChanged)
    // The sub-category tabs are shown (an extra category of kind `subject`).
    Q_PROPERTY(bool tabbed READ tabbed NOTIFY pageChanged)
    // An empty list shows "nothing here yet" (an offline `subject`-kind category).
    Q_PROPERTY(bool sayWhenEmpty READ sayWhenEmpty NOTIFY pageChanged)
    Q_PROPERTY(bool showAutoplay READ showAutoplay CONSTANT)
public:
    enum Status {
        Initial,
        Categories,
        CategoryFailed,
        ChapterLoading,
        Chapters,
        NoChapter,
        ChapterFailed,
        UpdateChapter,
        ContentLoading,
        ContentLoaded,
        ContentFailed
    };
    Q_ENUM(Status)

    static constexpr int kLoadWaitMs = 400;
    static constexpr int kTabWaitMs = 300;
    static constexpr int kTapDebounceMs = 300;

    explicit StemCubit(QObject *parent);
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }
    BrowseView *view() { return &m_view; }
    QString title() const;
    QString countLine() const;
    QString icon() const;
    QColor color() const;
    bool tabbed() const;
    bool sayWhenEmpty() const;
    bool showAutoplay() const;

    Q_INVOKABLE void openPage(const QVariantMap &extraContent);
    QCoro::Task<> open(ExtraContent extra);
    // Closes the player (its time recorded) and resets the page's values. Runs by itself when the
    // page's route leaves the route stack, whatever removes it.
    Q_INVOKABLE void closePage();
    Q_INVOKABLE void tryAgain();

    void fetchCategory();
    QCoro::Task<> fetchChapters();
    QCoro::Task<> fetchExtraContentData(QString categoryId, CategoryMimeTypes kind, QString subjectId);
    QCoro::Task<> fetchOnline(QString categoryId, CategoryMimeTypes kind);
    QCoro::Task<> fetchCategories();
    QCoro::Task<> fetchSubStemChapters();
    QCoro::Task<> fetchDataWithCategoryID(QString categoryId, CategoryMimeTypes kind);
    void updateSelectedChapter(const ChapterData &chapter);
    QCoro::Task<> handleTabChange(Category category);

    Q_INVOKABLE void selectChapter(int row);
    Q_INVOKABLE void selectTab(int row);
    // A tile of the single list (debounced) and of the tab page (at once).
    Q_INVOKABLE void tapListTile(int row);
    QCoro::Task<> tapListTileLater(int row);
    Q_INVOKABLE void tapTabTile(int row);
    Q_INVOKABLE void closePlayer();

Q_SIGNALS:
    void pageChanged();

private:
    void go(State next);
    void openTile(int row, bool listTile);

    BrowseView m_view;
    // The page's route entry: however it leaves the route stack, the page closes.
    RouteWatch m_routeWatch{[this] { closePage(); }, this};
    int m_page = 0;
    int m_tapSerial = 0;
};
