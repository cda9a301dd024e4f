#pragma once

#include "state/Cubit.h"
#include "state/QmlSingleton.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

struct UserDetailsOnlineInitial {
    static constexpr const char *name = "UserDetailsOnlineInitial";
};
struct UserDetailsOnlineSaving {
    static constexpr const char *name = "UserDetailsOnlineSaving";
};
// The details were stored and the next screen opened.
struct UserDetailsOnlineSaved {
    static constexpr const char *name = "UserDetailsOnlineSaved";
};
// A name rule refused the input, or storing failed; message is what the message bar says.
struct UserDetailsOnlineError {
    static constexpr const char *name = "UserDetailsOnlineError";
    QString message;
    QString describe() const { return QStringLiteral("UserDetailsOnlineError(%1)").arg(message); }
};

// State holder of the online pupil's details screen, the last onboarding step: the name (with
// its two rules), the e-mail and the mobile number shown as the backend has them. Saving stores
// the names through the session (which sends them to the backend first) and opens the next
// screen, the dashboard once the name is set.
class UserDetailsOnlineCubit
    : public CubitBase,
      public StateStore<UserDetailsOnlineCubit, UserDetailsOnlineInitial, UserDetailsOnlineSaving, UserDetailsOnlineSaved,
                        UserDetailsOnlineError> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(UserDetailsOnlineCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    // The start values, read from the signed-in pupil by load().
    Q_PROPERTY(QString startName READ startName NOTIFY loaded)
    Q_PROPERTY(QString email READ email NOTIFY loaded)
    Q_PROPERTY(QString mobile READ mobile NOTIFY loaded)
public:
    enum Status { Initial, Saving, Saved, Error };
    Q_ENUM(Status)

    explicit UserDetailsOnlineCubit(QObject *parent) : CubitBase(parent), StateStore(UserDetailsOnlineInitial{}) {}
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }
    QString message() const { return is<UserDetailsOnlineError>() ? as<UserDetailsOnlineError>()->message : QString(); }

    // The screen opens: the start values from the signed-in pupil, and the initial state.
    Q_INVOKABLE void load();
    // "Let's Get Started": ignored while a save runs.
    Q_INVOKABLE void submit(const QString &name);
    QCoro::Task<> save(QString name);

    // The message for a name the rules refuse (blank; shorter than 3 characters as typed), or none.
    static std::optional<QString> nameError(const QString &name);

    QString startName() const { return m_name; }
    QString email() const { return m_email; }
    QString mobile() const { return m_mobile; }

    static inline const QString kNameMandatory =
        QStringLiteral("Name is a mandatory field. Please Enter Your Name and then Proceed.");
    static inline const QString kNameTooShort =
        QStringLiteral("Name must be 3 or more characters. Please Enter at least 2 Character Name and then Proceed.");

Q_SIGNALS:
    void loaded();

private:
    QString m_name;
    QString m_email;
    QString m_mobile;
};
