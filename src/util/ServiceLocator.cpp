/*
 * Creates instances at their first lookup and remembers the order, which reset() walks backwards.
 */
#include "util/ServiceLocator.h"

#include <QtGlobal>

ServiceLocator &sl()
{
    static ServiceLocator locator;
    return locator;
}

void *ServiceLocator::instance(std::type_index type, const char *name)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        qFatal("Service locator: no registration for %s", name);
    if (!it->second.instance) {
        it->second.instance = it->second.factory();
        // Recorded after the factory returns, so a service first created inside that factory
        // stands earlier in the list and outlives this one in reset().
        m_creationOrder.push_back(type);
    }
    return it->second.instance.get();
}

void ServiceLocator::reset()
{
    for (auto it = m_creationOrder.rbegin(); it != m_creationOrder.rend(); ++it)
        m_entries.at(*it).instance.reset();
    m_creationOrder.clear();
    m_entries.clear();
}
