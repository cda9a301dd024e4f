#pragma once

#include "state/QmlSingleton.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The message bar at the bottom of the window (what other programs call a snack bar). Screens
// and state holders show a short message through it; the window's MessageBarView draws it.
class MessageBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(MessageBar)
    Q_PROPERTY(QString lastMessage READ lastMessage NOTIFY shown)
public:
    explicit MessageBar(QObject *parent) : QObject(parent) {}

    Q_INVOKABLE void show(const QString &message)
    {
        m_last = message;
        Q_EMIT shown(message);
    }
    QString lastMessage() const { return m_last; }

Q_SIGNALS:
    void shown(const QString &message);

private:
    QString m_last;
};
