#include "services/manager/UserMgr.h"

#include "config/ConfigReader.h"
#include "services/api/RemoteApiService.h"
#include "services/database/Database.h"
#include "services/manager/TokenMigration.h"
#include "services/manager/TokenVault.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"
#include "util/text/TextUtils.h"
#include "texts/Bilingual.h"

#include <QRegularExpression>
#include <boost/json.hpp>

namespace {

struct Session {
    User user;
    bool loggedIn = false;
    bool onboarded = false;
};

Session &session()
{
    static Session s;
    return s;
}

// Onboarding is finished once the pupil has a language, both names, a class and a board.
bool onboardingFinished(const User &user)
{
    return !user.language.isEmpty() && !user.fullName.isEmpty() && !user.studentName.isEmpty()
        && !user.classID.isEmpty() && !user.boardID.isEmpty();
}

// Tokens are masked in the log from the moment the program holds them.
void maskTokens(const User &user)
{
    DeveloperLog::addSecret(user.authToken);
    DeveloperLog::addSecret(user.refreshToken);
}

// The pupil's record as the store keeps it, under key: the sign-in tokens are the vault's, so the
// record carries whatever tokens it already holds (none, unless an earlier version left some
// there that no keyring has taken yet), never the ones the session holds in memory. A stored
// record that cannot be read holds nothing worth keeping: the write replaces it.
User recordOf(const User &user, const QString &key)
{
    std::optional<User> stored;
    try {
        stored = Database::getDataFromBox<User>(Boxes::user, key);
    } catch (const std::exception &) {
    }
    return user.copyWith({.authToken = stored ? stored->authToken : QString(),
                          .refreshToken = stored ? stored->refreshToken : QString()});
}

// The signed-in pupil's tokens from the vault, when the record brought none of its own.
QCoro::Task<> takeTokensFromVault()
{
    const User &restored = session().user;
    if (!session().loggedIn || !restored.authToken.isEmpty() || !restored.refreshToken.isEmpty())
        co_return;
    const QString id = restored.id;
    const SignInTokens tokens = co_await TokenVault::program().read(id);
    auto &s = session();
    // Whoever signed in or out during the read keeps the session they made.
    if (tokens.isEmpty() || !s.loggedIn || s.user.id != id)
        co_return;
    s.user = s.user.copyWith({.authToken = tokens.access, .refreshToken = tokens.refresh});
}

// A signed-out pupil's tokens leave every place that kept them: this run's memory at once, the
// keyring in the background (nobody waits for it), and a record that still held some.
void forgetTokens(const QString &id)
{
    TokenVault::program().remove(id);
    try {
        const auto stored = Database::getDataFromBox<User>(Boxes::user, id);
        if (stored && (!stored->authToken.isEmpty() || !stored->refreshToken.isEmpty()))
            Database::putDataToBox<User>(Boxes::user, stored->copyWith({.authToken = QString(), .refreshToken = QString()}), id);
    } catch (const std::exception &e) {
        qCWarning(lcSession).noquote() << "The signed-out pupil's record keeps its tokens:" << failureText(e);
    }
}

// The class the backend is told: the first run of digits as a number ("011_science" → "11"),
// or the class id itself when it holds no digits.
QString classValue(const QString &classID)
{
    const int number = extractInteger(classID);
    return number < 0 ? classID : QString::number(number);
}

// Every digit of the class id read as one number; 0 when there is none ("11_science" → 11).
qint64 classNumber(const QString &classID)
{
    QString digits;
    for (const QChar c : classID)
        if (c.isDigit())
            digits += c;
    return digits.toLongLong();
}

QString requiredText(const boost::json::object &answer, std::string_view key)
{
    const auto *text = Json::stringAt(answer, key);
    if (!text)
        throw Failure(QStringLiteral("The account answer has no text \"%1\"").arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
    return Json::toQString(*text);
}

// The profile the backend is told, from the pupil's choices, in the backend's member order.
boost::json::object profileOf(const User &user)
{
    const QString cls = classValue(user.classID);
    boost::json::object profile{
        {"name", Json::toJson(user.fullName)},
        {"mobile", Json::toJson(user.mobile)},
        {"email", Json::toJson(user.email)},
        {"board", Json::toJson(user.boardID)},
        {"cls", Json::toJson(cls)},
        {"language", Json::toJson(user.language)},
        {"reg_platform", "web"},
        {"current_platform", "web"},
        {"p_board", Json::toJson(user.boardID)},
        {"p_cls", Json::toJson(cls)},
        {"p_lang", Json::toJson(user.language)},
    };
    const qint64 number = classNumber(user.classID);
    if (number == 11 || number == 12) {
        profile["stream"] = Json::toJson(user.streamID);
        profile["p_stream"] = Json::toJson(user.streamID);
    }
    return profile;
}

// Only a complete profile goes to the backend; the e-mail may be missing.
bool isComplete(const boost::json::object &profile)
{
    return std::all_of(profile.begin(), profile.end(), [](const auto &member) {
        return member.key() == "email" || !member.value().as_string().empty();
    });
}

// Takes the profile fields of `user` into the pupil it names and stores the result; the session
// takes it only once the store has. The pupil is read now, not when the update began: tokens
// renewed during a network wait are kept. When that pupil is no longer the one signed in (signed
// out, or another one signed in meanwhile) nothing is stored.
void storeProfile(const User &user)
{
    auto &s = session();
    if (!s.loggedIn || s.user.id != user.id || Database::appData().loggedInUserID != user.id)
        throw Failure(QStringLiteral("The pupil %1 is no longer signed in; the profile change is dropped").arg(user.id));
    const User changed = s.user.copyWith({
        .fullName = user.fullName,
        .age = user.age,
        .address = user.address,
        .gender = user.gender,
        .boardID = user.boardID,
        .classID = user.classID,
        .city = user.city,
        .email = user.email,
        .dateOfBirth = user.dateOfBirth,
        .dateStarted = user.dateStarted,
        .language = user.language,
        .mobile = user.mobile,
        .studentRollNo = user.studentRollNo,
        .school = user.school,
        .studentClass = user.studentClass,
        .state = user.state,
        .district = user.district,
        .totalTime = user.totalTime,
        .userType = user.userType,
        .profilePhoto = user.profilePhoto,
        .streamID = user.streamID,
        .studentName = user.studentName,
        // The stream's name travels with its id: an onboarding choice reaches the session only
        // through here, once stored.
        .streamName = user.streamName,
    });
    Database::putDataToBox<User>(Boxes::user, recordOf(changed, changed.id), changed.id);
    s.user = changed;
    qCInfo(lcSession).noquote() << QStringLiteral("User details updated for user: ") + changed.id;
    s.onboarded = onboardingFinished(changed);
}

// The offline modes' send of a stored profile: nobody waits for it, and its failure (a classroom
// without the service is the usual case) is only logged.
QCoro::Task<> sendProfileInBackground(QString token, boost::json::object profile, QString id)
{
    try {
        co_await RemoteApiService::saveUserInfo(std::move(token), std::move(profile));
    } catch (const std::exception &e) {
        qCInfo(lcSession).noquote() << "The profile of" << id << "stays on this PC only:" << failureText(e);
    }
}

} // namespace

QCoro::Task<> UserMgr::init()
{
    co_await moveStoredTokensToVault(TokenVault::program());
    try {
        fetchLoggedInUser();
    } catch (const std::exception &e) {
        qCWarning(lcSession).noquote() << QStringLiteral("UserMgr init error: ") + failureText(e);
        co_return;
    }
    co_await takeTokensFromVault();
}

void UserMgr::fetchLoggedInUser()
{
    auto &s = session();
    s.loggedIn = false;
    s.onboarded = false;
    try {
        const QString id = Database::appData().loggedInUserID;
        if (id.isEmpty())
            return;
        const auto stored = Database::getDataFromBox<User>(Boxes::user, id);
        if (!stored || stored->id.isEmpty())
            throw Failure(Bilingual::fetchingUserError());
        maskTokens(*stored);
        s.user = *stored;
        s.loggedIn = true;
        s.onboarded = onboardingFinished(s.user);
    } catch (const std::exception &e) {
        qCWarning(lcSession).noquote() << QStringLiteral("Error fetching logged-in user: ") + failureText(e);
        throw;
    }
}

Either<void> UserMgr::loginOffline(const User &user)
{
    auto &s = session();
    try {
        const bool online = ConfigReader::config().appType == AppType::online;
        const QString id = online ? s.user.id
                                  : Database::appData().ngoID + u'_' + user.fullName + u'_' + user.studentRollNo;
        const QString board = online ? s.user.boardID : Database::appData().appBoardID;
        // The pupil's record first, then the installation record that names it, then the
        // session: a store that refuses either leaves nobody half signed in.
        // The stored record keeps the board and school the caller gave; the session shows the
        // installation's until the next profile save stores the session's record.
        Database::putDataToBox<User>(Boxes::user, recordOf(user.copyWith({.id = id}), id), id);
        Database::updateAppData(Database::appData().copyWith({.loggedInUserID = id}));
        s.user = user.copyWith({.id = id, .boardID = board, .school = Database::appData().schoolName});
        s.loggedIn = true;
        return {};
    } catch (const std::exception &e) {
        qCWarning(lcSession).noquote() << failureText(e);
        return std::unexpected(failureText(e));
    }
}

UserMgr::Account UserMgr::accountOf(const boost::json::value &answer)
{
    const auto *object = answer.if_object();
    if (!object)
        throw Failure(QStringLiteral("The account service answered without an account"));
    Account account{requiredText(*object, "uid"), requiredText(*object, "token"), requiredText(*object, "refreshToken")};
    DeveloperLog::addSecret(account.token);
    DeveloperLog::addSecret(account.refreshToken);
    if (account.uid.isEmpty())
        throw Failure(QStringLiteral("The account service answered with an empty user id"));
    return account;
}

User UserMgr::pupilOf(const std::optional<boost::json::object> &answer)
{
    const auto *data = answer ? answer->if_contains("data") : nullptr;
    if (!data || !data->is_object())
        throw Failure(QStringLiteral("The profile service answered without the user's data"));
    return User::fromJson(data->get_object());
}

QCoro::Task<> UserMgr::loginOnline(QString phoneNumber)
{
    boost::json::object signUp{{"phoneNumber", Json::toJson(QStringLiteral("+91") + phoneNumber)}, {"regPlatform", "web"}};
    const HttpResponse created = co_await RemoteApiService::backendRemote().post(QStringLiteral("/auth/create-user"),
                                                                                std::move(signUp));
    const Account account = accountOf(created.data);
    const QString &uid = account.uid, &token = account.token, &refreshToken = account.refreshToken;

    HttpHeaders signedIn{{QByteArrayLiteral("Authorization"), bearer(token)}};
    co_await RemoteApiService::zeltoRemote().get(QStringLiteral("/onBoard"), {}, std::move(signedIn));
    boost::json::object platform{{"current_platform", "web"}};
    const auto saved = co_await RemoteApiService::saveUserInfo(token, std::move(platform));

    // The account's uid is the pupil's id and the record's key alike: a profile whose "uid" is
    // missing or names someone else must not leave a record that its own key does not name.
    User user = pupilOf(saved);
    if (user.id != uid)
        qCWarning(lcSession).noquote() << "The profile names another user id than the account; the account's is kept";
    user = user.copyWith({.id = uid, .authToken = token, .refreshToken = refreshToken});
    // The record, then the installation record naming it, then the tokens into the vault, then
    // the session: a failure on the way leaves no installation record pointing at a pupil the
    // store does not hold. The record holds no tokens, not even stale ones from an earlier
    // sign-in; the vault keeps them, in memory for this run when no keyring takes them.
    Database::putDataToBox<User>(Boxes::user, user.copyWith({.authToken = QString(), .refreshToken = QString()}), uid);
    Database::updateAppData(Database::appData().copyWith({.loggedInUserID = uid}));
    SignInTokens tokens{token, refreshToken};
    co_await TokenVault::program().write(uid, std::move(tokens));
    auto &s = session();
    s.user = user;
    s.loggedIn = true;
}

QCoro::Task<> UserMgr::updateUserDetails(User user)
{
    try {
        if (user.id != Database::appData().loggedInUserID)
            throw Failure(QStringLiteral("User ID mismatch for updateUserDetails"));
        boost::json::object profile = profileOf(user);
        const bool complete = isComplete(profile);

        if (ConfigReader::config().appType == AppType::online) {
            // Online the service holds the account: the change is kept only once it has it.
            if (complete)
                co_await RemoteApiService::saveUserInfo(session().user.authToken, std::move(profile));
            storeProfile(user);
        } else {
            // Offline this PC holds the pupil: the record is stored whatever the network does,
            // and the service (reached only with a sign-in token) hears of it in the background.
            storeProfile(user);
            const QString token = session().user.authToken;
            if (complete && !token.isEmpty())
                sendProfileInBackground(token, std::move(profile), user.id);
        }
    } catch (const std::exception &e) {
        qCWarning(lcSession).noquote() << QStringLiteral("Error in updateUserDetails: ") + failureText(e);
        throw;
    }
}

bool UserMgr::logout()
{
    const QString id = session().user.id;
    Database::updateAppData(Database::appData().copyWith({.loggedInUserID = QString()}));
    reset();
    if (!id.isEmpty())
        forgetTokens(id);
    return true;
}

void UserMgr::reset() { session() = Session{}; }

void UserMgr::replaceUser(const User &user)
{
    maskTokens(user);
    session().user = user;
}

void UserMgr::setTokens(const QString &token, const QString &refreshToken)
{
    session().user = session().user.copyWith({.authToken = token, .refreshToken = refreshToken});
}

const User &UserMgr::user() { return session().user; }
bool UserMgr::isLoggedIn() { return session().loggedIn; }
bool UserMgr::isOnboarded() { return session().onboarded; }

QString UserMgr::userLang()
{
    const QString &language = user().language;
    return language.isEmpty() ? Database::appData().language : language;
}
