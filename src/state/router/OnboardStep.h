#pragma once

#include "util/ServiceLocator.h"

#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The onboarding step the screens show as current (the online progress bar reads it). The
// start-up and onboarding decisions set it just before they open an onboarding screen.
class OnboardStep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int value READ value WRITE set NOTIFY changed)
public:
    static OnboardStep *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
        return &instance();
    }
    static OnboardStep &instance()
    {
        static OnboardStep step;
        return step;
    }

    int value() const { return m_value; }
    void set(int value)
    {
        if (m_value == value)
            return;
        m_value = value;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    // Private: QML would construct a default-constructible singleton itself.
    OnboardStep() = default;
    int m_value = 0;
};
