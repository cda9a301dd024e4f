/*
 * Remembers the key of the route entry on top and looks for it in the whole stack at each change,
 * so a screen pushed above it does not count as leaving.
 */
#include "state/router/RouteWatch.h"

#include "state/router/AppRouter.h"
#include "util/ServiceLocator.h"

#include <algorithm>

RouteWatch::RouteWatch(std::function<void()> onLeft, QObject *parent) : QObject(parent), m_onLeft(std::move(onLeft)) {}

void RouteWatch::watchTop(Route::Id route)
{
    stop();
    auto &router = sl().get<AppRouter>();
    if (router.current() != route)
        return;
    m_key = router.currentKey();
    m_connection = connect(&router, &AppRouter::stackChanged, this, [this, &router] {
        const auto &stack = router.stack();
        if (std::ranges::any_of(stack, [this](const RouteEntry &entry) { return entry.key == m_key; }))
            return;
        // Stopped before the callback, which may then change the stack or start a new watch.
        stop();
        m_onLeft();
    });
}

void RouteWatch::stop()
{
    m_key = 0;
    disconnect(m_connection);
}
