#pragma once

#include "util/constants/Bilingual.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The static texts as the screens read them: StaticTexts.get("signup") is the text of that key in
// the pupil's language, or its built-in default.
class StaticTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString get(const QString &key) const { return Bilingual::textFor(key); }
};
