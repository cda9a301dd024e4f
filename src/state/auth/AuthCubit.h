#pragma once

#include "state/Cubit.h"
#include "state/QmlSingleton.h"
#include "state/auth/AuthStates.h"
#include "state/auth/ExistingUsersModel.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

// State holder of registration and sign-in. The offline registration: the district choice of a
// state, the existing pupils of this PC and signing one of them in, and signing a new pupil in.
class AuthCubit
    : public CubitBase,
      public StateStore<AuthCubit, AuthInitialState, AuthCityLoadingState, AuthCityLoadedState, AuthSelectedCityState,
                        AuthExistingUserDetailsLoadingState, AuthExistingUserDetailsLoadedState,
                        AuthExistingUserDetailsErrorState, AuthExistingUserDetailsSettingLoadingState,
                        AuthExistingUserDetailsSetState, AuthExistingUserDetailsSettingErrorState, AuthDuplicatePupilState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(AuthCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    // The registration form's place choice: the state, its districts and the district chosen.
    Q_PROPERTY(QString chosenState READ chosenState NOTIFY placeChanged)
    Q_PROPERTY(QStringList districts READ districts NOTIFY placeChanged)
    Q_PROPERTY(QString chosenDistrict READ chosenDistrict NOTIFY placeChanged)
    // The pupils of the last AuthExistingUserDetailsLoadedState; emptied when a listing fails or
    // starts again.
    Q_PROPERTY(ExistingUsersModel *existingUsers READ existingUsers CONSTANT)
    // The text of the last error state; for AuthDuplicatePupilState, what the screen tells the pupil.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    // The pupil AuthDuplicatePupilState offers: its name.
    Q_PROPERTY(QString duplicateName READ duplicateName NOTIFY stateChanged)
    Q_PROPERTY(QStringList states READ states CONSTANT)
    Q_PROPERTY(QVariantMap inputRules READ inputRules CONSTANT)
public:
    // One per state, in the order of the states above.
    enum Status {
        Initial,
        CityLoading,
        CityLoaded,
        CitySelected,
        ExistingLoading,
        ExistingLoaded,
        ExistingError,
        ExistingSetting,
        ExistingSet,
        ExistingSettingError,
        DuplicatePupil,
    };
    Q_ENUM(Status)

    explicit AuthCubit(QObject *parent);
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }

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
    // check and the next onboarding step run. A pupil of the same name and roll number already
    // on this PC is not overwritten: AuthDuplicatePupilState offers that pupil instead.
    Q_INVOKABLE void registerPupil(const QString &name, const QString &rollNumber, const QString &mobile,
                                   const QString &state, const QString &district);
    // The pupil accepted the offer of AuthDuplicatePupilState: that pupil is signed in, then the
    // drive check and the next onboarding step run (the dashboard when it has chosen everything).
    Q_INVOKABLE void signInDuplicate();

    QString chosenState() const { return m_chosenState; }
    QStringList districts() const { return m_districts; }
    QString chosenDistrict() const { return m_chosenDistrict; }
    ExistingUsersModel *existingUsers() { return &m_existingUsers; }
    QString message() const;
    QString duplicateName() const;
    QStringList states() const;
    QVariantMap inputRules() const;

Q_SIGNALS:
    void placeChanged();

private:
    void setPlace(const QString &state, const QStringList &districts, const QString &district);

    QList<KeyedUser> m_listed;
    ExistingUsersModel m_existingUsers;
    QString m_chosenState;
    QStringList m_districts;
    QString m_chosenDistrict;
};
