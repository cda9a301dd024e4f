/*
 * Loads the pupil's stored usage aggregates and fills the lists behind the reports overview and
 * the category page. getReports() filters the stored aggregates and hands them to showOverview(),
 * which keeps them in m_loaded and builds the subject, category and day rows. openCategory() picks
 * from m_loaded by row and showCategory() sets up the tabs. A tab change, by the pupil or by the
 * m_firstTab timer, goes through handleCategoryReportsTabChange(), which rebuilds the item rows.
 * Lists are filled before the matching signal or state goes out.
 */
#include "state/reports/ReportsCubit.h"

#include "config/ConfigReader.h"
#include "models/category/CategoryTable.h"
#include "services/content/ContentImages.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "state/reports/ReportFormats.h"
#include "state/router/AppRouter.h"
#include "util/Clock.h"
#include "util/constants/Constants.h"
#include "util/HexColor.h"
#include "util/Log.h"

#include <QColor>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

using namespace ReportFormats;

namespace {

// A subject without a colour gets the same blue as one whose colour cannot be read, so drawing
// code always has a colour.
QColor subjectColor(const boost::json::object &subject)
{
    try {
        const QString hex = subjectText(subject, "color");
        if (!hex.isEmpty())
            return QColor::fromRgba(HexColor::fromHex(hex));
    } catch (const std::exception &) {
        // an unreadable colour draws in the program's blue
    }
    return QColor::fromRgba(0xFF0077FF);
}

// A subject id names a picture file only when it is a plain file name.
bool plainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/')
        && !name.contains(u'\\');
}

QLocale pupilLocale()
{
    return UserMgr::user().language == QLatin1String("hindi") ? QLocale(QLocale::Hindi, QLocale::India)
                                                              : QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace

// The role names are matched to values by position, so their order here must agree with the order
// in which showOverview(), showCategory() and showGroups() append values.
ReportsCubit::ReportsCubit(QObject *parent)
    : CubitBase(parent), StateStore(ReportsInitialState{}),
      m_subjects({"subjectId", "name", "image", "subjectColor", "timeText", "fraction", "ofBusiest", "shortTime"}, this),
      m_categories({"categoryId", "label", "icon", "count"}, this),
      m_days({"label", "weekday", "fraction", "timeText", "today"}, this),
      m_tabs({"name", "image", "subjectColor"}, this), m_groups({"contentName", "dates", "details", "durations"}, this)
{
    m_firstTab.setSingleShot(true);
    connect(&m_firstTab, &QTimer::timeout, this, [this] {
        // The timer acts on the category open when it fires, and one without subjects has no first
        // tab to select.
        if (!m_openCategory.subjectReports.isEmpty())
            handleCategoryReportsTabChange(m_openCategory.subjectReports.first());
    });
}

void ReportsCubit::load() { [[maybe_unused]] auto task = getReports(); }

QCoro::Task<> ReportsCubit::getReports()
{
    // One load at a time: a second request would read the same store a moment later.
    if (m_loading)
        co_return;
    // Set before the first co_await, so a second load() during the wait turns back at the check
    // above.
    m_loading = true;
    emitState(ReportOverviewLoadingState{});
    co_await Clock::instance().delay(kLoadingWaitMs);
    try {
        // The pupil is read after the wait and copied once, so both filters below compare with the
        // same board, class and language.
        const User user = UserMgr::user();
        ReportsOverviewLoadedState loaded;
        for (const auto &aggregate : Database::getBox<SubjectLocalReport>(Boxes::subjectReport).values()) {
            if (matchesPupil(aggregate, user)) {
                loaded.subjectReports.append(aggregate);
                // The sum covers the pupil's aggregates only; showOverview() divides by it to get
                // each subject's share.
                loaded.totalTimeMs += aggregate.subjectTimeSpent;
            }
        }
        loaded.learningDays = getUniqueDays(loaded.subjectReports);
        for (const auto &aggregate : Database::getBox<CategoryLocalReport>(Boxes::categoryReport).values())
            if (matchesPupil(aggregate, user))
                loaded.categoryReports.append(aggregate);
        // Cleared before any result state goes out, so a listener that asks for a new load in
        // response is not turned away.
        m_loading = false;
        if (loaded.subjectReports.isEmpty() && loaded.categoryReports.isEmpty()) {
            emitState(ReportOverviewNoReportState{});
            co_return;
        }
        // Must come before the next line, which moves the content of loaded into the state. It
        // also has the rows ready when the loaded state is announced.
        showOverview(loaded);
        emitState(std::move(loaded));
    } catch (const std::exception &e) {
        // The spinner stays; the next opening tries again.
        m_loading = false;
        qCWarning(lcReports).noquote() << "Reports:" << failureText(e);
        addError(failureText(e));
    }
}

void ReportsCubit::showOverview(const ReportsOverviewLoadedState &loaded)
{
    // openCategory() looks rows up in this copy, so m_categories must list the categories in the
    // same order and without gaps.
    m_loaded = loaded;

    const auto groups = groupBySubject(loaded.subjectReports);
    qint64 busiest = 0;
    for (const auto &group : groups)
        busiest = std::max(busiest, group.timeSpent);
    m_busiestSubject = busiest > 0 ? getDaysOrHoursMinutesSecond(busiest, QStringLiteral("reduceTxt")) : QString();
    QList<QVariantList> subjectRows;
    for (const auto &group : groups) {
        // Each subject gets two ratios: its share of the total time and its length against the
        // busiest subject. With 30 and 10 minutes the shares are 0.75 and 0.25, the lengths 1 and
        // about 0.33. Zero totals give 0 instead of a division by zero.
        const double fraction = loaded.totalTimeMs > 0 ? double(group.timeSpent) / double(loaded.totalTimeMs) : 0.0;
        subjectRows.append({subjectText(group.subject, "id"), subjectText(group.subject, "name"), subjectImage(group.subject).toString(),
                            subjectColor(group.subject), getDaysOrHoursMinutesSecond(group.timeSpent),
                            std::clamp(fraction, 0.0, 1.0), busiest > 0 ? double(group.timeSpent) / double(busiest) : 0.0,
                            getDaysOrHoursMinutesSecond(group.timeSpent, QStringLiteral("reduceTxt"))});
    }
    m_subjects.setRows(std::move(subjectRows));

    QList<QVariantList> categoryRows;
    for (const auto &category : loaded.categoryReports)
        categoryRows.append({category.categoryID, getLabelFromCategory(category.categoryID),
                             categoryIconAsset(category.categoryID), recordCount(category)});
    m_categories.setRows(std::move(categoryRows));

    // The date comes from the program's clock, as does the loading wait, and it marks the last of
    // the kDays entries.
    const QDate today = QDateTime::fromMSecsSinceEpoch(Clock::instance().nowMs()).date();
    const auto totals = dailyTotals(loaded.subjectReports, today, kDays);
    // Day bars are measured against the busiest day, which gets 1. When no day has any time, every
    // bar is 0 and the busiest-day text stays empty.
    qint64 most = 0;
    for (const auto &day : totals)
        most = std::max(most, day.timeMs);
    const QLocale locale = pupilLocale();
    QList<QVariantList> dayRows;
    for (const auto &day : totals)
        dayRows.append({locale.toString(day.date, QStringLiteral("d")), locale.toString(day.date, QStringLiteral("ddd")),
                        most > 0 ? double(day.timeMs) / double(most) : 0.0,
                        day.timeMs > 0 ? getDaysOrHoursMinutesSecond(day.timeMs, QStringLiteral("reduceTxt")) : QString(),
                        day.date == today});
    m_days.setRows(std::move(dayRows));
    m_busiestDay = most > 0 ? getDaysOrHoursMinutesSecond(most, QStringLiteral("reduceTxt")) : QString();
    // Sent last, when the rows and both busiest texts belong to the same load.
    Q_EMIT overviewChanged();
}

QString ReportsCubit::totalTimeText() const { return getDaysOrHoursMinutesSecond(m_loaded.totalTimeMs); }

// Padded to two digits: 7 reads "07", while 123 stays as it is.
QString ReportsCubit::learningDaysText() const { return QStringLiteral("%1").arg(m_loaded.learningDays, 2, 10, QLatin1Char('0')); }

void ReportsCubit::openCategory(int row)
{
    // The row comes from the view and may be out of range, in which case nothing opens.
    if (row < 0 || row >= m_loaded.categoryReports.size())
        return;
    const CategoryLocalReport &category = m_loaded.categoryReports.at(row);
    // The page's data is set before the route is pushed, so the new page finds its tabs already
    // filled.
    showCategory(category, Category{std::nullopt, category.categoryID, getLabelFromCategory(category.categoryID)});
    sl().get<AppRouter>().push(Route::CategoryReports, {{QStringLiteral("categoryReport"), category.categoryID}});
}

void ReportsCubit::showCategory(const CategoryLocalReport &category, const Category &current)
{
    m_openCategory = category;
    m_currentCategory = current;
    // Until a tab is handled the page counts as not ready, and the item rows are emptied so that
    // those of the category opened before do not show.
    m_tabReady = false;
    m_groups.setRows({});
    QList<QVariantList> tabRows;
    for (const auto &entry : category.subjectReports)
        tabRows.append({subjectText(entry.subject, "name"), subjectImage(entry.subject).toString(), subjectColor(entry.subject)});
    m_tabs.setRows(std::move(tabRows));
    // The first subject is selected at once, which gives selectedColor() its subject, but its item
    // rows wait for the timer. Without subjects the tab index is -1.
    m_selected = category.subjectReports.isEmpty() ? SubjectLocalReport{} : category.subjectReports.first();
    m_selectedTab = category.subjectReports.isEmpty() ? -1 : 0;
    Q_EMIT categoryChanged();
    // No new state is emitted here, so the signal is sent by hand for properties bound to it.
    Q_EMIT stateChanged();
    // Starting a running timer begins its wait anew, so opening another category soon after leaves
    // one pending tab change, not two.
    m_firstTab.start(kFirstTabDelayMs);
}

void ReportsCubit::selectTab(int row)
{
    if (row < 0 || row >= m_openCategory.subjectReports.size())
        return;
    // Without this a pending timer would fire after the pupil's choice and switch back to the
    // first tab.
    m_firstTab.stop();
    m_selectedTab = int(row);
    handleCategoryReportsTabChange(m_openCategory.subjectReports.at(row));
}

void ReportsCubit::handleCategoryReportsTabChange(const SubjectLocalReport &entry)
{
    m_selected = entry;
    // The timer hands over an entry without its row, so the tab index is found by comparing
    // entries.
    for (qsizetype i = 0; i < m_openCategory.subjectReports.size(); ++i)
        if (m_openCategory.subjectReports.at(i) == entry)
            m_selectedTab = int(i);
    m_tabReady = true;
    // The rows are replaced before the state is emitted, so listeners see the new tab's items.
    showGroups();
    emitState(CategoryTabChange{});
}

void ReportsCubit::showGroups()
{
    const QString language = UserMgr::user().language;
    QList<QVariantList> rows;
    for (const auto &group : groupByContentName(m_selected.reports)) {
        // Three lists run in parallel: position i in each describes the same record of this item.
        QStringList dates, details, durations;
        for (const auto &record : group.reports) {
            dates << recordDateText(record, language);
            // Either part can be empty, and trimming then removes the joining space. Both together
            // read "46% Mastery, 3/12 Page Read".
            details << QStringList{masteryPart(record), pagesPart(record)}.join(u' ').trimmed();
            durations << getDaysOrHoursMinutesSecond(record.time, QStringLiteral("reduceTxt"));
        }
        rows.append({group.contentName, dates, details, durations});
    }
    m_groups.setRows(std::move(rows));
}

QString ReportsCubit::categoryIcon() const { return categoryIconAsset(m_currentCategory.id); }

QColor ReportsCubit::selectedColor() const { return subjectColor(m_selected.subject); }

QString ReportsCubit::getReportSubjectImageSource(const boost::json::object &subject)
{
    const QString id = subjectText(subject, "id");
    const QString root = contentRoot();
    // The id becomes part of a path, so without a content folder or a plain name no file is looked
    // up. "Empty" is the marker that subjectImage() turns into an empty URL.
    if (root.isEmpty() || !plainFileName(id))
        return QStringLiteral("Empty");
    // The order decides: a picture in the first folder is used even if the second has one too.
    for (const char *folder : {"Subject_Icons", "books_icon"}) {
        const QString path = root + QLatin1String(folder) + Constants::sp() + id + QStringLiteral(".png");
        if (QFileInfo(path).isFile())
            return path;
    }
    return QStringLiteral("Empty");
}

QUrl ReportsCubit::subjectImage(const boost::json::object &subject)
{
    // Online the picture address comes from the subject's own "icon" text, and anything but http
    // or https gives no picture. The other modes use picture files on disk.
    if (ConfigReader::config().appType == AppType::online) {
        const QUrl web(subjectText(subject, "icon"));
        return web.scheme() == QLatin1String("https") || web.scheme() == QLatin1String("http") ? web : QUrl();
    }
    const QString path = getReportSubjectImageSource(subject);
    return path == QLatin1String("Empty") ? QUrl() : QUrl::fromLocalFile(path);
}

#include "moc_ReportsCubit.cpp"
