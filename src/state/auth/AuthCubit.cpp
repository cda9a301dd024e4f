#include "state/auth/AuthCubit.h"

#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "state/auth/AuthFunctions.h"
#include "state/auth/ExistingUsers.h"
#include "state/auth/RegistrationForm.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "texts/Bilingual.h"
#include "util/constants/CityTable.h"

void AuthCubit::loadCities(const QString &state)
{
    emitState(AuthCityLoadingState{state});
    QStringList cities;
    try {
        cities = CityTable::citiesOfState(state);
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << failureText(e);
        throw Failure(Bilingual::errorLoadingCities());
    }
    emitState(AuthCityLoadedState{cities, state});
}

void AuthCubit::loadCity(const QString &district) { emitState(AuthSelectedCityState{district}); }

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
    m_listed.clear();
    try {
        m_listed = ExistingUsers::find(ExistingUsers::stored(), keyword.value_or(QString()));
        emitState(AuthExistingUserDetailsLoadedState{m_listed});
    } catch (const std::exception &e) {
        emitState(AuthExistingUserDetailsErrorState{failureText(e)});
    }
}

void AuthCubit::setExistingUser(const QString &key, const User &user)
{
    emitState(AuthExistingUserDetailsSettingLoadingState{});
    try {
        Database::updateAppData(Database::appData().copyWith({.loggedInUserID = key}));
        UserMgr::replaceUser(user);
        Database::putDataToBox<User>(Boxes::user, user, key);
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
            const KeyedUser chosen = pupil;
            setExistingUser(chosen.first, chosen.second);
            return;
        }
    }
    qCWarning(lcState).noquote() << "No listed pupil has the key" << key;
}

void AuthCubit::saveUserData(const User &user)
{
    try {
        UserMgr::loginOffline(user);
        emitState(AuthInitialState{});
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << failureText(e);
    }
}

void AuthCubit::registerPupil(const QString &name, const QString &rollNumber, const QString &mobile,
                              const QString &state, const QString &district)
{
    saveUserData(RegistrationForm::newUser(name, rollNumber, mobile, state, district));
    // A registration that did not sign anybody in stays on the form (the failure is logged).
    if (UserMgr::isLoggedIn())
        AuthFunctions::validateAndReplace();
}

QString AuthCubit::checkName(const QString &name) const { return RegistrationForm::nameError(name); }
QString AuthCubit::checkRollNumber(const QString &rollNumber) const { return RegistrationForm::rollNumberError(rollNumber); }
QString AuthCubit::checkMobile(const QString &mobile) const { return RegistrationForm::mobileError(mobile); }
QString AuthCubit::shownOrDash(const QString &value) const { return RegistrationForm::shownOrDash(value); }

QStringList AuthCubit::states() const { return CityTable::states(); }

QVariantMap AuthCubit::inputRules() const { return RegistrationForm::inputRules(); }
