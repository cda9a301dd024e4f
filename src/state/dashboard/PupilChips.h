#pragma once

#include "state/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the dashboard's header bar and side drawer show of the signed-in pupil, the installation
// and the configuration. The texts follow the stored choices: they are read again (`changed`) on
// every dashboard refresh and whenever the static texts change language, so the chips show the
// choices of the last refresh in the pupil's language.
class PupilChips : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(PupilChips)
    // "Class 7": the class of the pupil's class id without its stream ("11_science" → Class 11).
    Q_PROPERTY(QString classChip READ classChip NOTIFY changed)
    // The stream's name (online the stored one, else its label; the id capitalised when neither is
    // known); "" (no chip) when the pupil has no stream.
    Q_PROPERTY(QString streamChip READ streamChip NOTIFY changed)
    Q_PROPERTY(QString languageChip READ languageChip NOTIFY changed)
    // The board id in capitals; "" (no chip) when the configuration hides the board chip.
    Q_PROPERTY(QString boardChip READ boardChip NOTIFY changed)
    Q_PROPERTY(bool showSearch READ showSearch NOTIFY changed)
    // The profile tile: the pupil's name, and "Class 7 | CBSE Board".
    Q_PROPERTY(QString studentName READ studentName NOTIFY changed)
    Q_PROPERTY(QString profileLine READ profileLine NOTIFY changed)
public:
    explicit PupilChips(QObject *parent);

    QString classChip() const;
    QString streamChip() const;
    QString languageChip() const;
    QString boardChip() const;
    bool showSearch() const;
    QString studentName() const;
    QString profileLine() const;

Q_SIGNALS:
    void changed();
};
