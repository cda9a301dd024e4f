#pragma once

#include "state/QmlSingleton.h"

#include <QMetaMethod>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The message bar at the bottom of the window (what other programs call a snack bar). Screens
// and state holders show a short message through it; the window's MessageBarView draws it.
// Messages shown before any bar exists (start-up finds a damaged store before the window is
// made) are kept and handed to the first bar that asks, so none is lost.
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
        if (!isSignalConnected(QMetaMethod::fromSignal(&MessageBar::shown)))
            m_unseen.append(message);
        Q_EMIT shown(message);
    }
    QString lastMessage() const { return m_last; }
    // Shows again, as one message, what was shown while no bar listened (a bar calls it once it
    // listens).
    Q_INVOKABLE void showUnseen()
    {
        if (m_unseen.isEmpty())
            return;
        const QString message = m_unseen.join(u'\n');
        m_unseen.clear();
        show(message);
    }

Q_SIGNALS:
    void shown(const QString &message);

private:
    QString m_last;
    QStringList m_unseen;
};
