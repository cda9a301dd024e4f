#pragma once

#include "state/Cubit.h"
#include "state/QmlSingleton.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

struct ProfileInitial {
    static constexpr const char *name = "ProfileInitial";
};
struct ProfileUpdating {
    static constexpr const char *name = "ProfileUpdating";
};
// The editor's details were stored; the screen is redrawn and says "Profile Updated".
struct ProfileUpdated {
    static constexpr const char *name = "ProfileUpdated";
};
struct ProfileUpdateError {
    static constexpr const char *name = "ProfileUpdateError";
    QString message;
    QString describe() const { return QStringLiteral("ProfileUpdateError(%1)").arg(message); }
};

// State holder of the profile screen and its editor. The screen reads the signed-in pupil's
// details (refresh() after every change); the editor keeps the chosen state, its city list, the
// chosen city and date of birth. Update Profile: online the details go to the backend first and
// are then stored here through the registration's store path; in the offline modes, where the
// pupil has no backend account, the pupil's record on this PC is updated (the session's profile
// update, which tells the backend in the background only when the pupil holds a sign-in token).
// A failed update says why in the message bar; an update that ends after its editor was closed
// says how it ended there too, since no editor is left to show it.
class ProfileCubit
    : public CubitBase,
      public StateStore<ProfileCubit, ProfileInitial, ProfileUpdating, ProfileUpdated, ProfileUpdateError> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(ProfileCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    // The signed-in pupil as the screen shows it.
    Q_PROPERTY(QString studentName READ studentName NOTIFY userChanged)
    Q_PROPERTY(QString email READ email NOTIFY userChanged)
    Q_PROPERTY(QString mobile READ mobile NOTIFY userChanged)
    Q_PROPERTY(QString pupilState READ pupilState NOTIFY userChanged)
    Q_PROPERTY(QString city READ city NOTIFY userChanged)
    Q_PROPERTY(QString address READ address NOTIFY userChanged)
    // The date of birth as a long date; "" when none is stored, "----" when it does not read.
    Q_PROPERTY(QString dateOfBirth READ dateOfBirth NOTIFY userChanged)
    // The class id before its first "_", the board in capitals, the language.
    Q_PROPERTY(QString classLabel READ classLabel NOTIFY userChanged)
    Q_PROPERTY(QString board READ board NOTIFY userChanged)
    Q_PROPERTY(QString language READ language NOTIFY userChanged)
    Q_PROPERTY(bool online READ online CONSTANT)
    // The editor.
    Q_PROPERTY(QStringList states READ states CONSTANT)
    Q_PROPERTY(QString chosenState READ chosenState NOTIFY editorChanged)
    Q_PROPERTY(QStringList cities READ cities NOTIFY editorChanged)
    Q_PROPERTY(QString chosenCity READ chosenCity NOTIFY editorChanged)
    Q_PROPERTY(QDateTime chosenDate READ chosenDateTime NOTIFY editorChanged)
    Q_PROPERTY(bool hasDate READ hasDate NOTIFY editorChanged)
    Q_PROPERTY(QString chosenDateText READ chosenDateText NOTIFY editorChanged)
    Q_PROPERTY(QString updatedText READ updatedText CONSTANT)
public:
    enum Status { Initial, Updating, Updated, UpdateError };
    Q_ENUM(Status)

    explicit ProfileCubit(QObject *parent) : CubitBase(parent), StateStore(ProfileInitial{}) {}
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }
    QString message() const { return is<ProfileUpdateError>() ? as<ProfileUpdateError>()->message : QString(); }

    // Reads the signed-in pupil again.
    Q_INVOKABLE void refresh();
    // The editor opens: the pupil's state, its cities, city and date of birth. An update still
    // running keeps its state, so the editor shows it busy and learns how it ends.
    Q_INVOKABLE void startEditing();
    // The editor closed: an update still running says how it ended in the message bar.
    Q_INVOKABLE void stopEditing() { m_editing = false; }
    // A new state: its cities, in table order; a city not among them is cleared.
    Q_INVOKABLE void chooseState(const QString &state);
    Q_INVOKABLE void chooseCity(const QString &city);
    void chooseDate(const QDate &date);
    // The calendar's pick (a date at local midnight).
    Q_INVOKABLE void pickDate(const QDateTime &date) { chooseDate(date.date()); }
    // The field checks of Update Profile: the message, or "".
    Q_INVOKABLE QString emailError(const QString &email) const;
    Q_INVOKABLE QString mobileError(const QString &mobile) const;
    // Update Profile: ignored while an update runs or when a check fails.
    Q_INVOKABLE void update(const QString &email, const QString &address);
    QCoro::Task<> updateProfile(QString email, QString address);

    QString studentName() const;
    QString email() const;
    QString mobile() const;
    QString pupilState() const;
    QString city() const;
    QString address() const;
    QString dateOfBirth() const;
    QString classLabel() const;
    QString board() const;
    QString language() const;
    bool online() const;
    QStringList states() const;
    QString chosenState() const { return m_state; }
    QStringList cities() const { return m_cities; }
    QString chosenCity() const { return m_city; }
    QDate chosenDate() const { return m_date; }
    QDateTime chosenDateTime() const { return m_date.startOfDay(); }
    bool hasDate() const { return m_date.isValid(); }
    QString chosenDateText() const;
    // What the page says once the details are stored.
    static inline const QString kUpdated = QStringLiteral("Profile Updated");
    QString updatedText() const { return kUpdated; }

Q_SIGNALS:
    void userChanged();
    void editorChanged();

private:
    QString m_state;
    QStringList m_cities;
    QString m_city;
    QDate m_date;
    bool m_editing = false;
};
