#pragma once

#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The message bar at the bottom of the window (what other programs call a snack bar). Screens
// and state holders show a short message through it; the window draws it.
class MessageBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString lastMessage READ lastMessage NOTIFY shown)
public:
    static MessageBar *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
        return &instance();
    }
    static MessageBar &instance()
    {
        static MessageBar bar;
        return bar;
    }

    Q_INVOKABLE void show(const QString &message)
    {
        m_last = message;
        Q_EMIT shown(message);
    }
    QString lastMessage() const { return m_last; }

Q_SIGNALS:
    void shown(const QString &message);

private:
    // Private, and not inherited from QObject (inherited constructors keep their public access):
    // QML would construct a default-constructible singleton itself.
    MessageBar() = default;
    QString m_last;
};
