#pragma once

#include "state/Cubit.h"
#include "state/QmlSingleton.h"
#include "state/search/SearchStates.h"
#include "state/search/SearchView.h"

#include <QCoro/QCoroTask>
#include <QStringList>


// State holder of the search screen. searchWithQuery() searches the class's search index with
// the trimmed text of SearchGlobals::searchText: a blank text is refused with kEmptyQuery;
// SearchLoadingState shows for 200 ms (the loading animation appears) while the pupil's merged
// index is made ready (SearchIndex), and the matching runs on a worker (SearchResultsParser); its result is
// SearchResultState. Any failure is SearchValidationErrorState with the failure's text.
//
// A search started while another runs makes the older one stale: only the newest search emits
// its result or failure, so a slow early query can never replace the answer to a later one.
// Clearing the search text counts as newer too: it shows the start view (SearchInitialState),
// and a search still running then emits nothing. A blank text is no search: its refusal leaves
// a search still running to show its result, as the body says it will.
//
// The body keeps its own display state: it follows the loading and result states and stays as
// it was on a refusal or failure (the message goes to the message bar). The filter, chosen in
// the filter drawer and applied there, narrows what the results view shows to the chosen
// subjects and categories (a group with nothing chosen does not narrow); it lasts until it is
// reset or the screen closes, and applies to every later search of the visit. The screen closes
// when its route leaves the route stack, however it leaves (its back arrow, a screen above it
// that returns to the subject page, the whole stack replaced).
class SearchCubit : public CubitBase,
                    public StateStore<SearchCubit, SearchInitialState, SearchLoadingState, SearchResultState, SearchValidationErrorState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(SearchCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(Display display READ display NOTIFY displayChanged)
    Q_PROPERTY(SearchView *view READ view CONSTANT)
    // The applied filter: chosen subject ids and category ids.
    Q_PROPERTY(QStringList filterSubjects READ filterSubjects NOTIFY filterChanged)
    Q_PROPERTY(QStringList filterCategories READ filterCategories NOTIFY filterChanged)
    Q_PROPERTY(bool filtered READ filtered NOTIFY filterChanged)
public:
    enum Status { Initial, Loading, Result, ValidationError };
    Q_ENUM(Status)
    // What the body shows.
    enum Display { Idle, Searching, NotFound, Results };
    Q_ENUM(Display)

    static constexpr int kLoadingWaitMs = 200;
    static const QString kEmptyQuery;

    explicit SearchCubit(QObject *parent);
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }
    Display display() const { return m_display; }
    SearchView *view() { return &m_view; }
    QStringList filterSubjects() const { return m_filterSubjects; }
    QStringList filterCategories() const { return m_filterCategories; }
    bool filtered() const { return !m_filterSubjects.isEmpty() || !m_filterCategories.isEmpty(); }

    // The search button (and Enter in the search input).
    Q_INVOKABLE void search() { searchWithQuery(); }
    QCoro::Task<> searchWithQuery();

    // The screen opens: the subjects of the pupil's class are read, the body starts empty.
    Q_INVOKABLE void openScreen();
    // The screen closes: the search text and the filter are cleared (the next visit starts
    // empty) and a video still loaded in the dialog is recorded and released. Runs when the
    // search route leaves the route stack.
    void closeScreen();

    // A line of the results' subject column.
    Q_INVOKABLE void selectLine(int line);
    // A tile of the results: videos play in the search video dialog (videoRequested), the other
    // kinds open their screens; a kind without a screen does nothing.
    Q_INVOKABLE void tapTile(int group, int row);
    // The search video dialog went away: the viewing is recorded and the player released.
    Q_INVOKABLE void closeVideo();

    // The filter drawer's Apply and Reset.
    Q_INVOKABLE void applyFilter(const QStringList &subjectIds, const QStringList &categoryIds);
    Q_INVOKABLE void resetFilter();

    // Emits a state; a failure to emit is logged and ignored.
    void go(State next);

Q_SIGNALS:
    void displayChanged();
    void filterChanged();
    // The search video dialog opens for this item (its chapter name is the dialog's title).
    void videoRequested(const QString &title);

private:
    void onSearchTextChanged();
    void onRoutesChanged();
    // Whether the search route was on the route stack at its last change.
    bool m_searchRouted = false;
    void showResult();
    ContentGroups narrowed() const;

    SearchView m_view;
    Display m_display = Idle;
    SearchResult m_last;
    QStringList m_filterSubjects;
    QStringList m_filterCategories;
    quint64 m_search = 0;
    // The item in the search video dialog, for recording its viewing on close.
    Content m_videoItem;
};
