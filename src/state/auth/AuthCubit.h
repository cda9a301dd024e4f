#pragma once

#include "state/Cubit.h"
#include "state/QmlSingleton.h"
#include "state/auth/AuthStates.h"
#include "state/auth/ExistingUsersModel.h"
#include "util/Failure.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

// State holder of registration and sign-in. The offline registration: the district choice of a
// state, the existing pupils of this PC and signing one of them in, and signing a new pupil in.
// The online sign-in: the number check, sending, verifying and re-sending the one-time password,
// and the sign-in that follows a verified password.
class AuthCubit
    : public CubitBase,
      public StateStore<AuthCubit, AuthInitialState, AuthCityLoadingState, AuthCityLoadedState, AuthSelectedCityState,
                        AuthExistingUserDetailsLoadingState, AuthExistingUserDetailsLoadedState,
                        AuthExistingUserDetailsErrorState, AuthExistingUserDetailsSettingLoadingState,
                        AuthExistingUserDetailsSetState, AuthExistingUserDetailsSettingErrorState, AuthDuplicatePupilState,
                        AuthLoginValidNumber, AuthLoginOTPLoading, AuthSentOTP, AuthSendOTPError, AuthReSentOTP,
                        AuthOTPVerified, AuthVerifyOTPError> {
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
    // Online sign-in: whether the typed number is valid (the last AuthLoginValidNumber), whether
    // a send or sign-in is under way (Continue shows busy), and whether a verification is under
    // way (Verify shows busy; a second tap does nothing).
    Q_PROPERTY(bool numberValid READ numberValid NOTIFY stateChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY busyChanged)
    Q_PROPERTY(bool verifying READ verifying NOTIFY busyChanged)
    // The request id of the last AuthSentOTP.
    Q_PROPERTY(QString requestId READ requestId NOTIFY stateChanged)
    // The ten-digit number the password was requested for, fixed when Continue sends it: the
    // password dialog shows it and the sign-in uses it, whatever the number field holds since.
    Q_PROPERTY(QString otpNumber READ otpNumber NOTIFY stateChanged)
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
        LoginValidNumber,
        LoginOTPLoading,
        SentOTP,
        SendOTPError,
        ReSentOTP,
        OTPVerified,
        VerifyOTPError,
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
    // Signs a newly registered pupil in, then AuthInitialState. A failure is logged and comes
    // back as its text.
    Either<void> saveUserData(const User &user);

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

    // Online sign-in. validatePhone: AuthLoginValidNumber for the typed number.
    Q_INVOKABLE void validatePhone(const QString &number);
    // Continue on the card: with a valid number and no send under way, the number becomes
    // otpNumber, then AuthLoginOTPLoading(yes) and a send to "91" and the number; otherwise nothing.
    Q_INVOKABLE void continueWithNumber(const QString &number);
    // Verify in the password dialog: ignored while a verification is under way.
    Q_INVOKABLE void verify(const QString &password, const QString &requestId);
    // The resend link: without a connection AuthSendOTPError "Internet Not Connected!", else
    // the service is asked to send the password of the request again. True when it was asked
    // (the control's countdown starts again then).
    Q_INVOKABLE bool resend(const QString &requestId);
    // The password was accepted: the sign-in continuation for the number it was sent to.
    Q_INVOKABLE void continueSignIn() { saveDataReplaceRoute(m_otpNumber); }
    // Text of the number field under it: "" when fine or only marked (see numberMarked).
    Q_INVOKABLE QString numberMessage(const QString &number) const;
    // Whether the number field is marked as wrong.
    Q_INVOKABLE bool numberMarked(const QString &number) const;

    // The flows behind those actions (tests await them). sendOTP: AuthSentOTP(request id) or
    // AuthSendOTPError. verifyOtp: AuthOTPVerified or AuthVerifyOTPError. resendOTP:
    // AuthReSentOTP or AuthSendOTPError.
    QCoro::Task<> sendOTP(QString identifier);
    QCoro::Task<> verifyOtp(QString password, QString requestId);
    QCoro::Task<> resendOTP(QString requestId);
    // AuthLoginOTPLoading(yes), the backend sign-in, the online onboarding decision; on a
    // failure AuthLoginOTPLoading(no), so that Continue works again.
    QCoro::Task<> saveDataReplaceRoute(QString number);

    bool numberValid() const;
    bool sending() const { return m_sending; }
    bool verifying() const { return m_verifying; }
    QString requestId() const;
    QString otpNumber() const { return m_otpNumber; }

    static inline const QString kNotConnected = QStringLiteral("Internet Not Connected!");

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
    void busyChanged();

private:
    void setBusy(std::optional<bool> sending, std::optional<bool> verifying);
    // Emits a state and keeps the busy flags as the screens' reactions to it would.
    void emitOnline(State next);

    bool m_sending = false;
    bool m_verifying = false;
    bool m_lastNumberValid = false;
    QString m_otpNumber;
    void setPlace(const QString &state, const QStringList &districts, const QString &district);

    QList<KeyedUser> m_listed;
    ExistingUsersModel m_existingUsers;
    QString m_chosenState;
    QStringList m_districts;
    QString m_chosenDistrict;
};
