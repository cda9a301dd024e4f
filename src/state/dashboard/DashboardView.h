#pragma once

#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the dashboard's header bar and side drawer show of the pupil, the installation and the
// configuration, and the sign-out. The texts follow the stored choices: they are read again
// (`changed`) on every dashboard state except the partner logos, so the chips show the choices
// of the last refresh.
class DashboardView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // "Class 7": the class of the pupil's class id without its stream ("11_science" → Class 11).
    Q_PROPERTY(QString classChip READ classChip NOTIFY changed)
    // The stream's name; "" (no chip) when the pupil has no stream.
    Q_PROPERTY(QString streamChip READ streamChip NOTIFY changed)
    Q_PROPERTY(QString languageChip READ languageChip NOTIFY changed)
    // The board id in capitals; "" (no chip) when the configuration hides the board chip.
    Q_PROPERTY(QString boardChip READ boardChip NOTIFY changed)
    Q_PROPERTY(bool showSearch READ showSearch NOTIFY changed)
    // The pupil's class without its stream, and the class number as text, for the choice dialogs.
    Q_PROPERTY(QString classPart READ classPart NOTIFY changed)
    Q_PROPERTY(QString classNumber READ classNumber NOTIFY changed)
    Q_PROPERTY(QString streamID READ streamID NOTIFY changed)
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(QString boardID READ boardID NOTIFY changed)
    // The profile tile: the pupil's name, and "Class 7 | CBSE Board".
    Q_PROPERTY(QString studentName READ studentName NOTIFY changed)
    Q_PROPERTY(QString profileLine READ profileLine NOTIFY changed)
    // Counts the changes: a binding that names it reads its static texts again after a refresh
    // (a new language brings new texts).
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    explicit DashboardView(QObject *parent = nullptr);

    QString classChip() const;
    QString streamChip() const;
    QString languageChip() const;
    QString boardChip() const;
    bool showSearch() const;
    QString classPart() const;
    QString classNumber() const;
    QString streamID() const;
    QString language() const;
    QString boardID() const;
    QString studentName() const;
    QString profileLine() const;
    int revision() const { return m_revision; }

    // Signs the pupil out: UserMgr::logout, then the stored pupils are cleared whatever it
    // answered; when it answered yes, the route stack is replaced by the splash screen. Calls
    // `onFailure` with the failure's text when a step fails.
    Q_INVOKABLE void logout(const QJSValue &onFailure = QJSValue());

Q_SIGNALS:
    void changed();

private:
    int m_revision = 0;
};
