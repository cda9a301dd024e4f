#include "services/manager/ContentMgr.h"

#include "services/api/LocalApiService.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"
#include "texts/Bilingual.h"
#include "services/content/EndpointConstants.h"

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

QCoro::Task<> ContentMgr::initContent()
{
    try {
        classMap = co_await fetchContentMap(EndpointConstants::clsFile());
        allSubjects = co_await fetchContentMap(EndpointConstants::allSubFile());
        appLanguageMap = co_await fetchContentMap(EndpointConstants::appLanguageFile());
        classSearchMap = co_await fetchContentMap(EndpointConstants::classSearchFile());
        streams = co_await fetchContentMap(EndpointConstants::streamsFile());
        boardsDB = co_await fetchContentMap(EndpointConstants::boardDB());
        classesDB = co_await fetchContentMap(EndpointConstants::classesDB());
        languageDB = co_await fetchContentMap(EndpointConstants::languageDB());
        co_await Bilingual::init(UserMgr::userLang());
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << "Catalogue:" << failureText(e);
    }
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
            return *subjects;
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
        co_return list->get_array();
    } catch (const std::exception &e) {
        throw Failure(Bilingual::error() + QStringLiteral("-") + failureText(e));
    }
}

QString ContentMgr::appLanguage() { return Database::appData().language; }

void ContentMgr::resetForTesting()
{
    for (auto *map : {&classMap, &allSubjects, &appLanguageMap, &classSearchMap, &streams, &boardsDB, &classesDB,
                      &languageDB, &subjectsDt, &extraContents, &subjectCategoriesOnline, &extSubCatOnline})
        *map = boost::json::object{};
}
