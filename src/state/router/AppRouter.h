#pragma once

#include "util/ServiceLocator.h"

#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <QtQml/qqmlregistration.h>

// One screen of the route table.
struct RouteDef {
    QString path;        // "/splash"
    QString name;        // "SplashRoute"
    QString screen;      // QML file of the screen, relative to the screens module
    QStringList arguments;
};

// One entry of the route stack.
struct RouteEntry {
    int key = 0; // unique for the process: tells whether a given screen is still the one shown
    QString path;
    QVariantMap arguments;
};

// The route table and the route stack. Screens are changed in three ways (replace the current
// route, replace the whole stack, push) and a back or close control pops when there is a route
// below. QML mirrors the stack in its StackView through `navigated`.
class AppRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY stackChanged)
    Q_PROPERTY(int currentKey READ currentKey NOTIFY stackChanged)
public:
    static inline const QString kInitialRoute = QStringLiteral("/splash");

    // No default argument: QML would construct a default-constructible singleton itself instead
    // of asking create() for the registry's instance.
    explicit AppRouter(QObject *parent);
    static AppRouter *create(QQmlEngine *, QJSEngine *);

    static const QVector<RouteDef> &routes();
    static const RouteDef *find(const QString &path);

    Q_INVOKABLE void push(const QString &path, const QVariantMap &arguments = {});
    Q_INVOKABLE void replace(const QString &path, const QVariantMap &arguments = {});
    Q_INVOKABLE void replaceAll(const QString &path, const QVariantMap &arguments = {});
    // Pops the top route when there is one below it; false otherwise.
    Q_INVOKABLE bool pop();

    // Whether the route entry with this key is the one on top (the screen is still shown).
    Q_INVOKABLE bool isShown(int key) const;
    // The QML file of a route's screen (empty for an unknown path).
    Q_INVOKABLE QString screenOf(const QString &path) const;

    int depth() const { return int(m_stack.size()); }
    QString currentPath() const;
    int currentKey() const;
    const QVector<RouteEntry> &stack() const { return m_stack; }

    // Starts over at the initial route (tests).
    void resetForTesting();

Q_SIGNALS:
    // op is "push", "replace", "replaceAll" or "pop".
    void navigated(const QString &op, const QString &path, const QVariantMap &arguments, int key);
    void stackChanged();

private:
    bool accept(const QString &path) const;
    RouteEntry makeEntry(const QString &path, const QVariantMap &arguments);

    QVector<RouteEntry> m_stack;
    int m_nextKey = 1;
};
