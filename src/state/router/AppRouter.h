#pragma once

#include "state/QmlSingleton.h"
#include "state/router/Route.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <QtQml/qqmlregistration.h>

// One route of the route table: its id, its path ("/splash", the name logs and the automation
// channel use), its name ("SplashRoute") and the arguments its screen takes.
struct RouteDef {
    Route::Id id;
    QString path;
    QString name;
    QStringList arguments;
};

// One entry of the route stack.
struct RouteEntry {
    int key = 0; // unique for the process: tells whether a given screen is still the one shown
    Route::Id route = Route::Splash;
    QVariantMap arguments;
};

// The route table and the route stack. Screens are changed in three ways (replace the current
// route, replace the whole stack, push) and a back or close control pops when there is a route
// below. The window mirrors the stack in its StackView through `navigated`; which component shows
// a route is the window's business (this class names no screen file).
class AppRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(AppRouter)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(Route::Id current READ current NOTIFY stackChanged)
    Q_PROPERTY(int currentKey READ currentKey NOTIFY stackChanged)
public:
    // How the stack changed.
    enum Operation { Push, Replace, ReplaceAll, Pop };
    Q_ENUM(Operation)

    static constexpr Route::Id kInitialRoute = Route::Splash;

    explicit AppRouter(QObject *parent);

    static const QVector<RouteDef> &routes();
    static const RouteDef &definition(Route::Id route);
    // The path of a route ("/dashboard").
    static QString pathOf(Route::Id route);

    Q_INVOKABLE void push(Route::Id route, const QVariantMap &arguments = {});
    Q_INVOKABLE void replace(Route::Id route, const QVariantMap &arguments = {});
    Q_INVOKABLE void replaceAll(Route::Id route, const QVariantMap &arguments = {});
    // Pops the top route when there is one below it; false otherwise.
    Q_INVOKABLE bool pop();

    // Whether the route entry with this key is the one on top (the screen is still shown).
    Q_INVOKABLE bool isShown(int key) const;

    int depth() const { return int(m_stack.size()); }
    Route::Id current() const;
    QString currentPath() const { return pathOf(current()); }
    int currentKey() const;
    const QVector<RouteEntry> &stack() const { return m_stack; }

Q_SIGNALS:
    // The entry now on top: pushed, replacing the top, replacing the stack, or uncovered by a pop.
    void navigated(AppRouter::Operation operation, Route::Id route, const QVariantMap &arguments, int key);
    void stackChanged();

private:
    void change(Operation operation, Route::Id route, const QVariantMap &arguments);

    QVector<RouteEntry> m_stack;
    int m_nextKey = 1;
};
