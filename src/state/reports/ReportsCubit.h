#pragma once

#include "models/CategoryLocalReport.h"
#include "models/SubjectLocalReport.h"
#include "models/category/Category.h"
#include "state/Cubit.h"
#include "state/QmlSingleton.h"
#include "state/reports/ReportRows.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QTimer>
#include <QUrl>

struct ReportsInitialState {
    static constexpr const char *name = "ReportsInitialState";
};
struct ReportOverviewLoadingState {
    static constexpr const char *name = "ReportOverviewLoadingState";
};
struct ReportOverviewNoReportState {
    static constexpr const char *name = "ReportOverviewNoReportState";
};
// The pupil's aggregates for the current board, class and language.
struct ReportsOverviewLoadedState {
    static constexpr const char *name = "ReportsOverviewLoadedState";
    QList<SubjectLocalReport> subjectReports;
    QList<CategoryLocalReport> categoryReports;
    qint64 totalTimeMs = 0;
    int learningDays = 0;
    QString describe() const
    {
        return QStringLiteral("ReportsOverviewLoadedState(%1 subjects, %2 categories, %3 ms, %4 days)")
            .arg(subjectReports.size())
            .arg(categoryReports.size())
            .arg(totalTimeMs)
            .arg(learningDays);
    }
};
// The open category screen shows the subject entry now selected.
struct CategoryTabChange {
    static constexpr const char *name = "CategoryTabChange";
};

// State holder of the reports screens. The overview (getReports) reads the subject and category
// aggregates of the signed-in pupil from the store; the category screen shows one category
// aggregate with a tab per subject. The overview keeps showing the last loaded values whatever
// the state (a tab change does not empty it). Nothing here talks to the network.
class ReportsCubit : public CubitBase,
                     public StateStore<ReportsCubit, ReportsInitialState, ReportOverviewLoadingState, ReportOverviewNoReportState,
                                       ReportsOverviewLoadedState, CategoryTabChange> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(ReportsCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    // The overview, from the last loaded state.
    Q_PROPERTY(QString totalTimeText READ totalTimeText NOTIFY overviewChanged)
    Q_PROPERTY(QString learningDaysText READ learningDaysText NOTIFY overviewChanged)
    // One row per subject: subjectId, name, image (a URL text, "" for the grey square), subjectColor,
    // timeText (default style), fraction (of the total time), ofBusiest (of the busiest
    // subject's time), shortTime ("reduceTxt" style).
    Q_PROPERTY(ReportRows *subjects READ subjects CONSTANT)
    // One row per category aggregate: categoryId, label, icon (an asset path), count.
    Q_PROPERTY(ReportRows *categories READ categories CONSTANT)
    // The last kDays days, oldest first: label (day of month), weekday, fraction (of the busiest
    // day), timeText ("reduceTxt" style, "" for a day without learning), today.
    Q_PROPERTY(ReportRows *days READ days CONSTANT)
    Q_PROPERTY(QString busiestDayText READ busiestDayText NOTIFY overviewChanged)
    Q_PROPERTY(QString busiestSubjectText READ busiestSubjectText NOTIFY overviewChanged)
    // The open category: its label and icon, a tab per subject entry (name, image, subjectColor), the
    // selected tab, and the item groups of the selected subject (contentName, dates, details,
    // durations: one entry per record, oldest first).
    Q_PROPERTY(QString categoryLabel READ categoryLabel NOTIFY categoryChanged)
    Q_PROPERTY(QString categoryIcon READ categoryIcon NOTIFY categoryChanged)
    Q_PROPERTY(ReportRows *tabs READ tabs CONSTANT)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY stateChanged)
    Q_PROPERTY(QColor selectedColor READ selectedColor NOTIFY stateChanged)
    // Whether the selected subject's items are ready (false until the first tab change).
    Q_PROPERTY(bool tabReady READ tabReady NOTIFY stateChanged)
    Q_PROPERTY(ReportRows *groups READ groups CONSTANT)
public:
    // One per state, in the order of the states above.
    enum Status { Initial, Loading, NoReport, Loaded, TabChange };
    Q_ENUM(Status)

    static constexpr int kLoadingWaitMs = 1'000;
    static constexpr int kFirstTabDelayMs = 700;
    static constexpr int kDays = 14;

    explicit ReportsCubit(QObject *parent);
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }

    // Loads the overview: waits kLoadingWaitMs in the loading state, then emits the no-report or
    // the loaded state. A load asked for while one runs is ignored (it reads the same store).
    QCoro::Task<> getReports();
    Q_INVOKABLE void load();

    // Opens the category screen for the category tile at `row` of `categories`.
    Q_INVOKABLE void openCategory(int row);
    // Shows the subject entry at `row` of the open category's tabs.
    Q_INVOKABLE void selectTab(int row);
    // The subject entry becomes the selected one and the screen is told (CategoryTabChange).
    void handleCategoryReportsTabChange(const SubjectLocalReport &entry);
    // The open category screen starts: the first subject entry is selected, its items follow
    // kFirstTabDelayMs later.
    void showCategory(const CategoryLocalReport &category, const Category &current);

    QString totalTimeText() const;
    QString learningDaysText() const;
    QString busiestDayText() const { return m_busiestDay; }
    QString busiestSubjectText() const { return m_busiestSubject; }
    ReportRows *subjects() { return &m_subjects; }
    ReportRows *categories() { return &m_categories; }
    ReportRows *days() { return &m_days; }
    QString categoryLabel() const { return m_currentCategory.label; }
    QString categoryIcon() const; // an asset path
    ReportRows *tabs() { return &m_tabs; }
    int selectedTab() const { return m_selectedTab; }
    QColor selectedColor() const;
    bool tabReady() const { return m_tabReady; }
    ReportRows *groups() { return &m_groups; }

    const ReportsOverviewLoadedState &lastLoaded() const { return m_loaded; }
    const SubjectLocalReport &selectedSubjectLocalReport() const { return m_selected; }
    const Category &currentCategory() const { return m_currentCategory; }

    // The subject's picture in the content folder ("Subject_Icons", then "books_icon", each
    // <id>.png); "Empty" when neither exists.
    static QString getReportSubjectImageSource(const boost::json::object &subject);

Q_SIGNALS:
    void overviewChanged();
    void categoryChanged();

private:
    void showOverview(const ReportsOverviewLoadedState &loaded);
    void showGroups();
    static QUrl subjectImage(const boost::json::object &subject);

    bool m_loading = false;
    ReportsOverviewLoadedState m_loaded;
    QString m_busiestDay, m_busiestSubject;
    ReportRows m_subjects, m_categories, m_days, m_tabs, m_groups;

    CategoryLocalReport m_openCategory;
    Category m_currentCategory;
    SubjectLocalReport m_selected;
    int m_selectedTab = -1;
    bool m_tabReady = false;
    QTimer m_firstTab;
};
