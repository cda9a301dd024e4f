#include "state/dashboard/LearningShelvesCubit.h"

#include "config/ConfigReader.h"
#include "models/SubjectLocalReport.h"
#include "models/category/CategoryTable.h"
#include "services/api/RemoteApiService.h"
#include "services/database/Database.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/SearchIndex.h"
#include "services/manager/UserMgr.h"
#include "state/browse/ContentOpening.h"
#include "state/player/PlayerController.h"
#include "state/router/AppRouter.h"
#include "state/resume/ResumeKinds.h"
#include "state/resume/ResumePositions.h"
#include "state/search/SearchResultsParser.h"
#include "util/Clock.h"
#include "util/Failure.h"
#include "util/FreedMemory.h"
#include "util/Log.h"
#include "util/ServiceLocator.h"

#include <QColor>
#include <QSet>

#include <algorithm>

namespace {

const QString kPractice = QStringLiteral("practice");

// The pupil's usage records of the current choices, from the subject aggregates (the records
// themselves leave the store once uploaded; the aggregates keep them). An aggregate that cannot
// be read is passed over: the shelves show what can be read.
QList<LearningShelves::PracticeRecords::Use> usesOf(const User &pupil)
{
    QList<LearningShelves::PracticeRecords::Use> uses;
    auto &box = Database::getBox<SubjectLocalReport>(Boxes::subjectReport);
    for (const QString &key : box.keys()) {
        if (!key.startsWith(pupil.id + u'_'))
            continue;
        try {
            const auto aggregate = box.get(key);
            if (!aggregate || aggregate->userID != pupil.id || aggregate->classID != pupil.classID ||
                aggregate->languageID != pupil.language || aggregate->boardID != pupil.boardID)
                continue;
            Subject subject;
            try {
                subject = Subject::fromJson(aggregate->subject);
            } catch (const std::exception &) {
                subject.id = aggregate->reports.isEmpty() ? QString() : aggregate->reports.first().subjectID;
            }
            for (const LocalReport &report : aggregate->reports)
                uses.append({report, subject});
        } catch (const std::exception &e) {
            qCWarning(lcState).noquote() << "Shelves: usage not read:" << failureText(e);
        }
    }
    return uses;
}

} // namespace

LearningShelvesCubit::LearningShelvesCubit(QObject *parent) : CubitBase(parent), StateStore(LearningShelvesInitialState{})
{
    // A player that closed over the dashboard stores its record after the dashboard is back on
    // top (the practice screen as it slides away): the shelves shown are read again then.
    connect(&RemoteApiService::syncReportController(), &SyncReportChannel::added, this, [this] {
        if (status() == Loaded && sl().get<AppRouter>().current() == Route::Dashboard)
            load();
    });
}

QCoro::Task<QList<Content>> LearningShelvesCubit::practiceTopicsOfClass()
{
    // Online no search index is loaded: the topics the pupil opened stand in for the catalogue.
    if (ConfigReader::config().appType == AppType::online || ContentMgr::classSearchMap->empty())
        co_return QList<Content>{};
    QList<Content> topics;
    try {
        // Every item of the class is listed by the search index; an empty query matches them all.
        // The index may be large, so it is read on the search worker, not on the window's thread,
        // from the pupil's map the search screen shares (merged once, in the background).
        auto searchMap = co_await SearchIndex::merged();
        SearchResultsParser parser(std::move(searchMap), QString());
        const SearchResult all = co_await parser.parseSearchResultsInBackground();
        QSet<QString> seen;
        for (const Content &item : all.results) {
            if (item.categoryID == kPractice && !seen.contains(item.identity())) {
                seen.insert(item.identity());
                topics.append(item);
            }
        }
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Shelves: practice topics not listed:" << failureText(e);
    }
    co_return topics;
}

QCoro::Task<> LearningShelvesCubit::load()
{
    const quint64 generation = ++m_generation;
    const User pupil = UserMgr::user();
    if (pupil.id.isEmpty()) {
        emitState(LearningShelvesLoadedState{});
        co_return;
    }
    try {
        const QList<ResumePosition> places = ResumePositions::allOf(pupil.id);
        LearningShelves::PracticeRecords records;
        records.uses = usesOf(pupil);
        for (const ResumePosition &place : places) {
            if (place.kind == ResumeKinds::practice && place.classID == pupil.classID && place.boardID == pupil.boardID &&
                place.language == pupil.language)
                records.opened.append({ResumePositions::itemOf(place), ResumePositions::subjectOf(place)});
        }
        // The catalogue's topics are needed only for the chapters whose videos were watched.
        const bool watched = std::ranges::any_of(records.uses, [](const auto &use) {
            return getContentTypeWithCategory(use.report.categoryID) == QLatin1String("video");
        });
        if (watched) {
            auto topics = co_await practiceTopicsOfClass();
            records.topics = std::move(topics);
        }
        if (generation != m_generation)
            co_return;
        LearningShelvesLoadedState loaded{LearningShelves::continueShelf(places, pupil),
                                          LearningShelves::practiseShelf(records, Clock::instance().nowMs())};
        m_continue.setPlaces(loaded.continueItems);
        m_practise.setTiles(loaded.practiseTopics);
        emitState(std::move(loaded));
        // The shelves are the last of start-up's reading (a year of records, the class's whole
        // index); what it freed goes back to the system, not kept for reading no longer to come.
        FreedMemory::giveBack();
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Shelves:" << failureText(e);
    }
}

void LearningShelvesCubit::clear()
{
    ++m_generation; // a read under way is of the screen before
    m_continue.setPlaces({});
    m_practise.setTiles({});
    emitState(LearningShelvesInitialState{});
}

void LearningShelvesCubit::openContinue(int row)
{
    if (row < 0 || row >= m_continue.places().size())
        return;
    const ResumePosition place = m_continue.places()[row];
    const Content item = ResumePositions::itemOf(place);
    const Subject subject = ResumePositions::subjectOf(place);
    const Category category = Category::fromId(place.categoryID);
    if (place.kind == ResumeKinds::video) {
        m_videoCategory = category;
        m_videoSubject = subject;
        Q_EMIT videoRequested(item.name);
        sl().get<PlayerController>().play(item, category, subject); // the player resumes it
    } else if (place.kind == ResumeKinds::book) {
        ContentOpening::openDocument(item, category, subject);
    } else if (place.kind == ResumeKinds::audio) {
        ContentOpening::openAudio(item, QString(), QColor::fromRgba(subject.color), category, subject);
    }
}

void LearningShelvesCubit::openPractise(int row)
{
    if (row < 0 || row >= m_practise.tiles().size())
        return;
    const auto &tile = m_practise.tiles()[row];
    ContentOpening::openPractice(tile.item, tile.subject);
}

void LearningShelvesCubit::closeVideo() { closeVideoAndReload(); }

QCoro::Task<> LearningShelvesCubit::closeVideoAndReload()
{
    co_await sl().get<PlayerController>().closePlayer(m_videoCategory, m_videoSubject);
    co_await load();
}

#include "moc_LearningShelvesCubit.cpp"
