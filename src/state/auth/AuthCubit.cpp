/*
 * Drives registration, sign-in of stored pupils and sign-in by one-time password as a chain of
 * states that QML watches. Work on the local store and the city table finishes within the call,
 * while the online flows are coroutines that report their outcome later through a state.
 * Exceptions from the store or the service are caught here and end in a log line, an error state
 * or both; loadCities is the exception and throws on to its caller. Online states pass through
 * emitOnline, which keeps the busy flags in step with them. Several members copy data before
 * emitting, because an emission replaces the current state.
 */
#include "state/auth/AuthCubit.h"

#include "services/api/NetworkInfo.h"
#include "services/api/RemoteApiService.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "state/auth/AuthFunctions.h"
#include "state/auth/ExistingUsers.h"
#include "state/auth/RegistrationForm.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "texts/Bilingual.h"
#include "util/constants/CityTable.h"
#include "state/router/StartupRouting.h"

AuthCubit::AuthCubit(QObject *parent) : CubitBase(parent), StateStore(AuthInitialState{}), m_existingUsers(this) {}

// Holds state, districts and chosen district together behind one signal, so QML never sees a
// half-updated choice. Calling it with the three present values emits nothing.
void AuthCubit::setPlace(const QString &state, const QStringList &districts, const QString &district)
{
    if (m_chosenState == state && m_districts == districts && m_chosenDistrict == district)
        return;
    m_chosenState = state;
    m_districts = districts;
    m_chosenDistrict = district;
    Q_EMIT placeChanged();
}

// Works in two steps: the new state is published at once, then the district list follows when the
// lookup has succeeded.
void AuthCubit::loadCities(const QString &state)
{
    setPlace(state, m_districts, m_chosenDistrict);
    emitState(AuthCityLoadingState{state});
    QStringList cities;
    try {
        cities = CityTable::citiesOfState(state);
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << failureText(e);
        // The cause goes to the log only; the caller gets a Failure with the bilingual text in its
        // place.
        throw Failure(Bilingual::errorLoadingCities());
    }
    // The chosen district is cleared along with the new list, since it was picked from the
    // districts of the earlier state.
    setPlace(state, cities, QString());
    emitState(AuthCityLoadedState{cities, state});
}

void AuthCubit::loadCity(const QString &district)
{
    setPlace(m_chosenState, m_districts, district);
    emitState(AuthSelectedCityState{district});
}

// The entry for QML: what loadCities throws is logged and stops here instead of leaving an
// invokable method.
void AuthCubit::chooseState(const QString &state)
{
    try {
        loadCities(state);
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << failureText(e);
    }
}

void AuthCubit::loadExistingUserDetails(const std::optional<QString> &keyword)
{
    emitState(AuthExistingUserDetailsLoadingState{});
    // m_listed and the model are emptied and filled as a pair, because chooseExistingUser looks a
    // tapped key up in m_listed while the screen shows the model.
    m_listed.clear();
    m_existingUsers.setPupils({});
    try {
        // No keyword becomes an empty one, which lists every stored pupil.
        m_listed = ExistingUsers::find(ExistingUsers::stored(), keyword.value_or(QString()));
        m_existingUsers.setPupils(m_listed);
        emitState(AuthExistingUserDetailsLoadedState{m_listed});
    } catch (const std::exception &e) {
        emitState(AuthExistingUserDetailsErrorState{failureText(e)});
    }
}

void AuthCubit::setExistingUser(const QString &key, const User &user)
{
    emitState(AuthExistingUserDetailsSettingLoadingState{});
    try {
        // The store first, the session in memory last: a failed write leaves the session as the
        // disk has it.
        Database::putDataToBox<User>(Boxes::user, user, key);
        // This must come before fetchLoggedInUser, which restores whichever pupil the app data
        // names.
        Database::updateAppData(Database::appData().copyWith({.loggedInUserID = key}));
        UserMgr::replaceUser(user);
        // Restoring the pupil the installation now names marks the session signed in and
        // works out whether the pupil has finished onboarding.
        UserMgr::fetchLoggedInUser();
        emitState(AuthExistingUserDetailsSetState{});
    } catch (const std::exception &e) {
        emitState(AuthExistingUserDetailsSettingErrorState{failureText(e)});
    }
}

void AuthCubit::chooseExistingUser(const QString &key)
{
    for (const auto &pupil : m_listed) {
        if (pupil.first == key) {
            // A copy, not a reference: setExistingUser emits states, and a reaction that lists the
            // pupils again would clear m_listed while its arguments are still in use.
            const KeyedUser chosen = pupil;
            setExistingUser(chosen.first, chosen.second);
            return;
        }
    }
    qCWarning(lcState).noquote() << "No listed pupil has the key" << key;
}

Either<void> AuthCubit::saveUserData(const User &user)
{
    // The state changes only when the pupil was stored. On a failure the current state stays, and
    // the caller learns of it from the returned value.
    auto stored = UserMgr::loginOffline(user);
    if (stored)
        emitState(AuthInitialState{});
    return stored;
}

// Looks for an earlier registration first and returns before anything is saved if it finds one,
// leaving the decision to signInDuplicate. Otherwise the new pupil is saved, and the next step
// opens only if that worked.
void AuthCubit::registerPupil(const QString &name, const QString &rollNumber, const QString &mobile,
                              const QString &state, const QString &district)
{
    try {
        const auto stored = ExistingUsers::stored();
        if (const KeyedUser *same = ExistingUsers::sameNameAndRoll(stored, name, rollNumber)) {
            emitState(AuthDuplicatePupilState{*same});
            return;
        }
    } catch (const std::exception &e) {
        // The store cannot be read: the registration goes on (its own save reports its failure).
        qCWarning(lcState).noquote() << "Checking for an earlier registration:" << failureText(e);
    }
    // A registration that did not sign anybody in stays on the form (the failure is logged).
    if (saveUserData(RegistrationForm::newUser(name, rollNumber, mobile, state, district)))
        AuthFunctions::validateAndReplace();
}

void AuthCubit::signInDuplicate()
{
    const auto *offer = as<AuthDuplicatePupilState>();
    if (!offer)
        return;
    // Copied because the first state emitted by setExistingUser replaces the one that offer points
    // into.
    const KeyedUser pupil = offer->pupil;
    setExistingUser(pupil.first, pupil.second);
    // setExistingUser returns nothing and throws no store failure, so its outcome is read from the
    // state it ended in.
    if (is<AuthExistingUserDetailsSetState>())
        AuthFunctions::validateAndReplace();
}

// Only one state is current at a time, so at most one branch matches and their order does not
// matter. In states without a text the result is empty.
QString AuthCubit::message() const
{
    if (const auto *error = as<AuthExistingUserDetailsErrorState>())
        return error->message;
    if (const auto *error = as<AuthExistingUserDetailsSettingErrorState>())
        return error->message;
    if (const auto *error = as<AuthSendOTPError>())
        return error->message;
    if (const auto *error = as<AuthVerifyOTPError>())
        return error->message;
    // Both values go into one arg call, so a name that itself contains "%2" is not filled in a
    // second time.
    if (const auto *offer = as<AuthDuplicatePupilState>())
        return QStringLiteral("%1 with roll number %2 is already registered on this PC.")
            .arg(offer->pupil.second.studentName, offer->pupil.second.studentRollNo);
    return {};
}

QString AuthCubit::duplicateName() const
{
    const auto *offer = as<AuthDuplicatePupilState>();
    return offer ? offer->pupil.second.studentName : QString();
}

QString AuthCubit::checkName(const QString &name) const { return RegistrationForm::nameError(name); }
QString AuthCubit::checkRollNumber(const QString &rollNumber) const { return RegistrationForm::rollNumberError(rollNumber); }
QString AuthCubit::checkMobile(const QString &mobile) const { return RegistrationForm::mobileError(mobile); }
QString AuthCubit::shownOrDash(const QString &value) const { return RegistrationForm::shownOrDash(value); }

QStringList AuthCubit::states() const { return CityTable::states(); }

QVariantMap AuthCubit::inputRules() const { return RegistrationForm::inputRules(); }

// ---- Online sign-in ----

namespace {

const QString kNotSent = QStringLiteral("Otp Could not be sent to this number. Please try again later");
const QString kInvalidOtp = QStringLiteral("The Entered OTP Code is Invalid");
const QString kEmptyOtp = QStringLiteral("Otp Field cannot be left empty");

} // namespace

// An empty optional leaves its flag as it is: (false, nullopt) ends sending and does not touch
// verifying. busyChanged is emitted only if a flag really changed.
void AuthCubit::setBusy(std::optional<bool> sending, std::optional<bool> verifying)
{
    const bool before = m_sending, verifyingBefore = m_verifying;
    m_sending = sending.value_or(m_sending);
    m_verifying = verifying.value_or(m_verifying);
    if (before != m_sending || verifyingBefore != m_verifying)
        Q_EMIT busyChanged();
}

// Flags are set before the state is emitted, so a handler of stateChanged already reads the new
// values. numberValid depends on this order, as stateChanged is its notify signal. A state not
// named here, such as AuthReSentOTP, leaves the flags alone.
void AuthCubit::emitOnline(State next)
{
    if (const auto *loading = std::get_if<AuthLoginOTPLoading>(&next))
        setBusy(loading->busy, std::nullopt);
    else if (std::holds_alternative<AuthSentOTP>(next))
        setBusy(false, std::nullopt);
    else if (std::holds_alternative<AuthSendOTPError>(next))
        setBusy(false, false);
    else if (std::holds_alternative<AuthOTPVerified>(next) || std::holds_alternative<AuthVerifyOTPError>(next))
        setBusy(std::nullopt, false);
    else if (const auto *number = std::get_if<AuthLoginValidNumber>(&next))
        m_lastNumberValid = number->valid;
    emitState(std::move(next));
}

void AuthCubit::validatePhone(const QString &number)
{
    // validatePhoneNumber returns an error if there is one, so a valid number is one without a
    // value.
    emitOnline(AuthLoginValidNumber{!AuthFunctions::validatePhoneNumber(number).has_value()});
}

void AuthCubit::continueWithNumber(const QString &number)
{
    // One send at a time: a tap while one is under way, or with an invalid number, does nothing.
    if (m_sending || AuthFunctions::validatePhoneNumber(number))
        return;
    // Stored before the emission below, because otpNumber is announced through stateChanged.
    m_otpNumber = number;
    emitOnline(AuthLoginOTPLoading{true});
    sendOTP(AuthFunctions::kCountryCode + number);
}

void AuthCubit::verify(const QString &password, const QString &requestId)
{
    // One verification at a time.
    if (m_verifying)
        return;
    // No state stands for a running verification, so the flag is set directly; AuthOTPVerified or
    // AuthVerifyOTPError clears it at the end of verifyOtp.
    setBusy(std::nullopt, true);
    verifyOtp(password, requestId);
}

// True means only that the request was started. Whether the password went out again shows later,
// as AuthReSentOTP or AuthSendOTPError.
bool AuthCubit::resend(const QString &requestId)
{
    if (!NetworkInfo::checkInternet()) {
        emitOnline(AuthSendOTPError{kNotConnected});
        return false;
    }
    resendOTP(requestId);
    return true;
}

// The coroutines take their strings by value: the caller's strings may be gone by the time a
// co_await resumes, while copies live in the coroutine's own frame.
QCoro::Task<> AuthCubit::sendOTP(QString identifier)
{
    try {
        if (!NetworkInfo::checkInternet())
            throw Failure(AuthCubit::kNotConnected); // the resend control's wording: one cause, one message
        const auto requestId = co_await RemoteApiService::sendOTP(identifier);
        // An empty request id counts as not sent, since verifying and re-sending both need the id.
        if (!requestId || requestId->isEmpty())
            throw Failure(kNotSent);
        emitOnline(AuthSentOTP{*requestId});
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Sending the one-time password:" << failureText(e);
        emitOnline(AuthSendOTPError{failureText(e)});
    }
}

QCoro::Task<> AuthCubit::verifyOtp(QString password, QString requestId)
{
    try {
        // Trimming serves only this test: a password of blanks fails without a request, and any
        // other is sent exactly as typed.
        if (password.trimmed().isEmpty())
            throw Failure(kEmptyOtp);
        if (!NetworkInfo::checkInternet())
            throw Failure(AuthCubit::kNotConnected); // the resend control's wording: one cause, one message
        const bool accepted = co_await RemoteApiService::verifyOTP(password, requestId);
        // A refused password arrives as false and a failed request as an exception; both end in
        // AuthVerifyOTPError, with different texts.
        if (!accepted)
            throw Failure(kInvalidOtp);
        emitOnline(AuthOTPVerified{});
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Verifying the one-time password:" << failureText(e);
        emitOnline(AuthVerifyOTPError{failureText(e)});
    }
}

// Does not test the connection itself, because resend does so before starting it.
QCoro::Task<> AuthCubit::resendOTP(QString requestId)
{
    try {
        const auto answer = co_await RemoteApiService::resendOtp(requestId);
        if (!answer)
            throw Failure(kNotSent);
        emitOnline(AuthReSentOTP{});
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Re-sending the one-time password:" << failureText(e);
        emitOnline(AuthSendOTPError{failureText(e)});
    }
}

// Uses the sending flag again to keep Continue busy during the sign-in. If loginOnline throws, the
// onboarding step is skipped.
QCoro::Task<> AuthCubit::saveDataReplaceRoute(QString number)
{
    emitOnline(AuthLoginOTPLoading{true});
    try {
        co_await UserMgr::loginOnline(number);
        co_await OnboardFunctions::replaceRouteOnline();
        // The card underneath is replaced; its Continue is free again should it come back.
        setBusy(false, std::nullopt);
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Signing in online:" << failureText(e);
        // Frees Continue without an error text: the reason is found in the log only.
        emitOnline(AuthLoginOTPLoading{false});
    }
}

// Kept in a member, so the answer outlasts the state that brought it; it is false until a number
// has been checked.
bool AuthCubit::numberValid() const { return m_lastNumberValid; }

// Gives the id only while AuthSentOTP is current; after any later state, such as
// AuthVerifyOTPError, it is empty. verify and resend therefore work with the id passed to them.
QString AuthCubit::requestId() const
{
    const auto *sent = as<AuthSentOTP>();
    return sent ? sent->requestId : QString();
}

// The field error has three cases: none, one with a text, and one with an empty text. The last
// shows no message here, yet numberMarked still returns true for it.
QString AuthCubit::numberMessage(const QString &number) const
{
    return AuthFunctions::numberFieldError(number).value_or(QString());
}

bool AuthCubit::numberMarked(const QString &number) const { return AuthFunctions::numberFieldError(number).has_value(); }

#include "moc_AuthCubit.cpp"
