#pragma once

#include "util/ServiceLocator.h"
#include "state/Cubit.h"
#include "state/auth/AuthStates.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

// State holder of registration and sign-in. The offline registration: the district choice of a
// state, the existing pupils of this PC and signing one of them in, and signing a new pupil in.
class AuthCubit
    : public CubitOf<AuthInitialState, AuthCityLoadingState, AuthCityLoadedState, AuthSelectedCityState,
                     AuthExistingUserDetailsLoadingState, AuthExistingUserDetailsLoadedState,
                     AuthExistingUserDetailsErrorState, AuthExistingUserDetailsSettingLoadingState,
                     AuthExistingUserDetailsSetState, AuthExistingUserDetailsSettingErrorState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(AuthCubit)
    Q_PROPERTY(QStringList states READ states CONSTANT)
    Q_PROPERTY(QVariantMap inputRules READ inputRules CONSTANT)
public:
    explicit AuthCubit(QObject *parent) : CubitOf(AuthInitialState{}, parent) {}

    // Lists the districts of a state (the cities of the city table whose state matches without
    // regard to case, in table order). Fails with "error_loading_cities" when the list cannot
    // be built.
    void loadCities(const QString &state);
    void loadCity(const QString &district);
    // The stored pupils, all of them or those whose name contains the keyword.
    void loadExistingUserDetails(const std::optional<QString> &keyword = std::nullopt);
    // Signs in a pupil registered earlier: the installation names it, it becomes the signed-in
    // pupil and is stored again under its key.
    void setExistingUser(const QString &key, const User &user);
    // Signs a newly registered pupil in, then AuthInitialState.
    void saveUserData(const User &user);

    // What QML calls.
    Q_INVOKABLE void chooseState(const QString &state);
    Q_INVOKABLE void chooseDistrict(const QString &district) { loadCity(district); }
    Q_INVOKABLE void searchExistingUsers(const QString &keyword) { loadExistingUserDetails(keyword); }
    Q_INVOKABLE void listExistingUsers() { loadExistingUserDetails(); }
    // Signs in the pupil with this key from the list last shown (a tap stays valid after a
    // failed sign-in, while the list is still on the screen).
    Q_INVOKABLE void chooseExistingUser(const QString &key);
    // The form's checks: the message for the input, or "".
    Q_INVOKABLE QString checkName(const QString &name) const;
    Q_INVOKABLE QString checkRollNumber(const QString &rollNumber) const;
    Q_INVOKABLE QString checkMobile(const QString &mobile) const;
    // "-" for an empty optional value.
    Q_INVOKABLE QString shownOrDash(const QString &value) const;
    // Proceed in the confirmation dialog: the new pupil is signed in and stored, then the drive
    // check and the next onboarding step run.
    Q_INVOKABLE void registerPupil(const QString &name, const QString &rollNumber, const QString &mobile,
                                   const QString &state, const QString &district);

    QStringList states() const;
    QVariantMap inputRules() const;

private:
    QList<KeyedUser> m_listed;
};
