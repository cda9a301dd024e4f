#include "services/manager/ContentMgr.h"

#include "services/manager/SearchIndex.h"

#include "services/api/LocalApiService.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"
#include "texts/Bilingual.h"
#include "services/content/EndpointConstants.h"

#include <QtConcurrent/QtConcurrentRun>

#include <array>
#include <vector>
#include <memory>

namespace {

std::string key(const QString &text) { return text.toStdString(); }

// `value` as an object; fails naming the level of the catalogue that has another shape.
const boost::json::object &objectAt(const boost::json::value *value, const QString &what)
{
    if (!value || !value->is_object())
        throw Failure(QStringLiteral("The catalogue has no %1").arg(what));
    return value->get_object();
}

using Selection = ContentMgr::Selection;

// map[<board>][<language>]; fails when the board is absent or not an object.
const boost::json::value *languageLevel(const boost::json::object &map, const Selection &s)
{
    const auto &board = objectAt(map.if_contains(key(s.boardID)), QStringLiteral("board \"%1\"").arg(s.boardID));
    return board.if_contains(key(s.language));
}

QString languageWhat(const Selection &s) { return QStringLiteral("language \"%1\"").arg(s.language); }

} // namespace

ContentMgr::Selection ContentMgr::Selection::signedInPupil()
{
    const User &user = UserMgr::user();
    return {user.boardID, user.language, user.classID};
}

QCoro::Task<bool> ContentMgr::initContent()
{
    // Loads overlap (the dashboard refreshes again while a refresh still reads): only the latest
    // one may install what it read, or a slow load of the previous class could land last.
    static quint64 latestLoad = 0;
    const quint64 thisLoad = ++latestLoad;
    try {
        // The maps in the order they are installed below; the files are read at once, each on a
        // worker of its own (the class and search files are the large ones).
        // The search file comes last and is installed apart (it is shared, not replaced in place).
        std::array<boost::json::object *, 7> maps{&classMap, &allSubjects, &appLanguageMap, &streams,
                                                   &boardsDB, &classesDB,   &languageDB};
        const QStringList paths{EndpointConstants::clsFile(),   EndpointConstants::allSubFile(),
                                EndpointConstants::appLanguageFile(), EndpointConstants::streamsFile(),
                                EndpointConstants::boardDB(),   EndpointConstants::classesDB(),
                                EndpointConstants::languageDB(), EndpointConstants::classSearchFile()};
        auto results = co_await LocalApiService::fetchFiles(paths);
        if (thisLoad != latestLoad) {
            qCInfo(lcContent) << "A later catalogue load is running; this one's maps are dropped";
            co_return false;
        }
        // Installed together, so nobody reads a new class map beside an old subjects map.
        auto replaced = std::make_unique<std::vector<boost::json::object>>();
        for (size_t i = 0; i < maps.size(); ++i) {
            if (!results[i])
                qCInfo(lcContent).noquote() << "Catalogue map left empty:" << paths[qsizetype(i)];
            replaced->emplace_back(std::move(*maps[i]));
            Json::replace(*maps[i], results[i] ? std::move(*results[i]) : boost::json::object{});
        }
        auto &search = results[maps.size()];
        if (!search)
            qCInfo(lcContent).noquote() << "Catalogue map left empty:" << paths.last();
        std::shared_ptr<const boost::json::object> oldSearch = std::exchange(
            classSearchMap, std::make_shared<const boost::json::object>(search ? std::move(*search) : boost::json::object{}));
        ++catalogueGeneration;
        // Dropping a class file's tree takes a while; the UI thread does not wait for it.
        (void)QtConcurrent::run([old = std::move(replaced), oldSearch = std::move(oldSearch)]() mutable {
            old.reset();
            oldSearch.reset();
        });
        // The pupil's search map is merged now, in the background, not when the first search asks.
        SearchIndex::prepare();
        co_await Bilingual::init(UserMgr::userLang());
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << "Catalogue:" << failureText(e);
    }
    co_return true;
}

QCoro::Task<boost::json::object> ContentMgr::fetchContentMap(const QString &path)
{
    auto result = co_await LocalApiService::fetchFile(path);
    if (!result) {
        qCInfo(lcContent).noquote() << "Catalogue map left empty:" << path;
        co_return boost::json::object{};
    }
    co_return std::move(*result);
}

const boost::json::value *ContentMgr::extractContent(const boost::json::object &map, const Selection &s)
{
    const auto &language = objectAt(languageLevel(map, s), languageWhat(s));
    return language.if_contains(key(s.classID));
}

boost::json::value ContentMgr::extractSubjectsOfCategory(const QString &category, const boost::json::object &map,
                                                         const Selection &s)
{
    const auto &language = objectAt(languageLevel(map, s), languageWhat(s));
    if (const auto *byCategory = language.if_contains(key(category))) {
        const auto &classes = objectAt(byCategory, QStringLiteral("category \"%1\" as an object").arg(category));
        if (const auto *subjects = classes.if_contains(key(s.classID)))
            return boost::json::value(*subjects, boost::json::storage_ptr()); // out of the catalogue's arena
    }
    return boost::json::array{};
}

boost::json::object ContentMgr::extractSearchContent(const boost::json::object &map, const Selection &s)
{
    const auto *list = languageLevel(map, s);
    if (!list || !list->is_array())
        throw Failure(QStringLiteral("The search index has no list for %1").arg(languageWhat(s)));
    boost::json::object merged;
    for (const auto &element : list->get_array()) {
        for (const auto &entry : objectAt(&element, QStringLiteral("search entry as an object")))
            merged[entry.key()] = entry.value();
    }
    return merged;
}

QCoro::Task<boost::json::array> ContentMgr::fetchHowTheAppWorks(Selection s)
{
    try {
        const auto pages = co_await fetchContentMap(EndpointConstants::howTheAppWorksFile());
        if (pages.empty())
            throw Failure(Bilingual::howZeltoWorksFetcherError());
        const auto *list = languageLevel(pages, s);
        if (!list || !list->is_array())
            throw Failure(QStringLiteral("The pages have no list for %1").arg(languageWhat(s)));
        co_return boost::json::array(list->get_array(), boost::json::storage_ptr());
    } catch (const std::exception &e) {
        throw Failure(Bilingual::error() + QStringLiteral("-") + failureText(e));
    }
}

QString ContentMgr::appLanguage() { return Database::appData().language; }

void ContentMgr::installSearchFileForTesting(boost::json::object file)
{
    classSearchMap = std::make_shared<const boost::json::object>(std::move(file));
    ++catalogueGeneration;
    SearchIndex::prepare();
}

void ContentMgr::resetForTesting()
{
    for (auto *map : {&classMap, &allSubjects, &appLanguageMap, &streams, &boardsDB, &classesDB, &languageDB, &subjectsDt,
                      &extraContents, &subjectCategoriesOnline, &extSubCatOnline})
        Json::replace(*map, boost::json::object{});
    classSearchMap = std::make_shared<const boost::json::object>();
    ++catalogueGeneration;
}
