#pragma once

#include "state/router/Route.h"

#include <QMetaObject>
#include <QObject>

#include <functional>

// Tells a page that its route entry left the route stack, however it went: popped by the back
// button or Escape, replaced by another route, or gone with the whole stack (an expired online
// sign-in or a sign-out going back to the splash screen). A page whose end must do work (close its
// player and record the time watched) watches its own entry instead of relying on its back button.
class RouteWatch : public QObject {
    Q_OBJECT
public:
    explicit RouteWatch(std::function<void()> onLeft, QObject *parent = nullptr);

    // Watches the entry on top of the route stack when it shows `route` (the page has just been
    // navigated to); nothing is watched otherwise (a page opened without its route, as in tests).
    void watchTop(Route::Id route);
    // Forgets the entry watched, without calling back.
    void stop();

private:
    std::function<void()> m_onLeft;
    int m_key = 0;
    QMetaObject::Connection m_connection;
};
