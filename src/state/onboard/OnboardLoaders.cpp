/*
 * Turns a request for boards, classes, languages or streams into an OptionList, from the catalogue
 * in memory or from the service. Each fetch function wraps its work in logged(), and inside it the
 * mode decides the path: online, requestData() fetches and unwraps the answer; offline, level()
 * walks down the nested catalogue maps one key at a time. Both paths end in an OnboardOptions
 * converter. A missing level or a wrongly shaped answer throws Failure, so an empty list means
 * that the source gave no usable entries, not that loading failed.
 */
#include "state/onboard/OnboardLoaders.h"

#include "config/ConfigReader.h"
#include "services/api/RemoteApiService.h"
#include "services/database/Database.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/UserMgr.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "util/text/TextUtils.h"

namespace OnboardLoaders {

namespace {

namespace json = boost::json;

bool online() { return ConfigReader::config().appType == AppType::online; }

// map[key] as the shape T; fails naming the level of the catalogue that is missing.
template <class T>
const T &level(const json::object &map, const QString &key, const QString &what)
{
    // Returns a reference into map, so map must outlive its use. A value of the wrong shape fails
    // just like a missing key; fetchClasses without an "english" list reports: The catalogue has
    // no class list of language "english".
    const auto *value = map.if_contains(key.toStdString());
    const T *shaped = nullptr;
    if (value) {
        if constexpr (std::is_same_v<T, json::object>)
            shaped = value->if_object();
        else
            shaped = value->if_array();
    }
    if (!shaped)
        throw Failure(QStringLiteral("The catalogue has no %1 \"%2\"").arg(what, key));
    return *shaped;
}

// GET on the profile and content service, signed in as the pupil; the answer's "data".
QCoro::Task<json::value> requestData(QString path, QList<QPair<QString, QString>> query = {})
{
    // The token is read anew for every request, so a changed sign-in takes effect on the next
    // load. The path is kept, not moved away, because the failure text below needs it after the
    // await.
    HttpHeaders headers{{QByteArrayLiteral("Authorization"), bearer(UserMgr::user().authToken)}};
    const HttpResponse answer = co_await RemoteApiService::zeltoRemote().get(path, std::move(query), std::move(headers));
    const auto *body = answer.data.if_object();
    const auto *data = body ? body->if_contains("data") : nullptr;
    if (!data)
        throw Failure(QStringLiteral("The answer of %1 has no \"data\"").arg(path));
    // A copy, because data points into answer, which ends with this coroutine. A "data" that is
    // null also gets this far, so callers must check the shape.
    co_return *data;
}

QCoro::Task<json::object> requestDataObject(QString path, QList<QPair<QString, QString>> query = {})
{
    const json::value data = co_await requestData(path, std::move(query));
    if (!data.is_object())
        throw Failure(QStringLiteral("The \"data\" of %1 is not an object").arg(path));
    co_return data.get_object();
}

// Runs a loader and logs its failure before passing it on.
template <class Fn>
QCoro::Task<OptionList> logged(const char *what, Fn load)
{
    // The loader is held by value in this coroutine's frame. That keeps the lambda's captures,
    // such as language, alive while its own coroutine is suspended.
    try {
        co_return co_await load();
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Loading" << what << "failed:" << failureText(e);
        // Callers rely on the exception: OnboardCubit::fetch turns it into OnboardErrorState, and
        // validateChange counts the choice as not offered.
        throw;
    }
}

} // namespace

QString streamClassNumber(const QString &given)
{
    // A given number is used as it stands, so "12" stays "12"; only the pupil's own class id is
    // reduced, "11_science" to "11".
    return given.isEmpty() ? QString::number(extractInteger(UserMgr::user().classID)) : given;
}

QString streamLanguage()
{
    if (!UserMgr::user().language.isEmpty())
        return UserMgr::user().language;
    if (!Database::appData().language.isEmpty())
        return Database::appData().language;
    return QStringLiteral("english");
}

QCoro::Task<OptionList> fetchBoards(QString language)
{
    return logged("boards", [language]() -> QCoro::Task<OptionList> {
        if (online()) {
            const json::object data = co_await requestDataObject(QStringLiteral("/boards/all"));
            co_return OptionList(OnboardOptions::onlineBoards(data));
        }
        const auto &byLanguage = level<json::object>(ContentMgr::boardsDB, QStringLiteral("Boards"), QStringLiteral("list"));
        co_return OptionList(OnboardOptions::offlineBoards(level<json::array>(byLanguage, language, QStringLiteral("board list of language"))));
    });
}

// The language parameter matters only offline, where the pupil picks a language last and the cubit
// passes the installation's. Online the language is picked before the class, so the pupil's own is
// sent.
QCoro::Task<OptionList> fetchClasses(QString language)
{
    return logged("classes", [language]() -> QCoro::Task<OptionList> {
        const User &user = UserMgr::user();
        if (online()) {
            // The query copies the fields before the await; user is a reference and is not read
            // after it.
            QList<QPair<QString, QString>> query{{QStringLiteral("board"), user.boardID},
                                                 {QStringLiteral("language"), user.language}};
            const json::object data = co_await requestDataObject(QStringLiteral("/classes/all"), std::move(query));
            co_return OptionList(OnboardOptions::onlineClasses(data));
        }
        const auto &byLanguage = level<json::object>(ContentMgr::classesDB, user.boardID, QStringLiteral("classes of board"));
        co_return OptionList(OnboardOptions::offlineClasses(level<json::array>(byLanguage, language, QStringLiteral("class list of language"))));
    });
}

QCoro::Task<OptionList> fetchLanguages()
{
    return logged("languages", []() -> QCoro::Task<OptionList> {
        const User &user = UserMgr::user();
        if (online()) {
            QList<QPair<QString, QString>> query{{QStringLiteral("board"), user.boardID}};
            const json::object data = co_await requestDataObject(QStringLiteral("/languages/all"), std::move(query));
            co_return OptionList(OnboardOptions::onlineLanguages(data));
        }
        const auto &byClass = level<json::object>(ContentMgr::languageDB, user.boardID, QStringLiteral("languages of board"));
        // The key is the whole stored class id: once a stream is stored it is "11_science", not
        // "11".
        const auto &names = level<json::object>(byClass, user.classID, QStringLiteral("languages of class"));
        co_return OptionList(OnboardOptions::offlineLanguages(level<json::array>(names, QStringLiteral("Name"), QStringLiteral("language list"))));
    });
}

QCoro::Task<OptionList> fetchStreams(QString classNumber)
{
    return logged("streams", [classNumber]() -> QCoro::Task<OptionList> {
        const QString number = streamClassNumber(classNumber);
        if (online()) {
            QList<QPair<QString, QString>> query{{QStringLiteral("cls"), number}};
            const json::value data = co_await requestData(QStringLiteral("/streams"), std::move(query));
            // Streams come as a list, unlike the other three answers, which is why this loader
            // checks the shape itself instead of using requestDataObject().
            if (!data.is_array())
                throw Failure(QStringLiteral("The \"data\" of /streams is not a list"));
            co_return OptionList(OnboardOptions::onlineStreams(data.get_array()));
        }
        const auto &byLanguage = level<json::object>(ContentMgr::streams, UserMgr::user().boardID, QStringLiteral("streams of board"));
        const auto &byClass = level<json::object>(byLanguage, streamLanguage(), QStringLiteral("streams of language"));
        co_return OptionList(OnboardOptions::offlineStreams(level<json::array>(byClass, number, QStringLiteral("streams of class"))));
    });
}

} // namespace OnboardLoaders
