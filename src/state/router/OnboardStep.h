#pragma once

#include "state/QmlSingleton.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The onboarding step the screens show as current (the online progress bar reads it). The
// start-up and onboarding decisions set it just before they open an onboarding screen.
class OnboardStep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(OnboardStep)
    Q_PROPERTY(int value READ value NOTIFY changed)
public:
    explicit OnboardStep(QObject *parent) : QObject(parent) {}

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
    int m_value = 0;
};
