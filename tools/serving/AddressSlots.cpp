/*
 * Counts the slots held per address under one mutex and drops an address when its count reaches
 * zero; each successful take needs one matching give.
 */
#include "AddressSlots.h"

namespace Serving {

bool AddressSlots::take(const std::string &address)
{
    const std::lock_guard lock(m_mutex);
    int &held = m_held[address];
    if (m_perAddress > 0 && held >= m_perAddress) {
        if (held == 0)
            m_held.erase(address);
        return false;
    }
    ++held;
    return true;
}

void AddressSlots::give(const std::string &address)
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_held.find(address);
    if (it != m_held.end() && --it->second <= 0)
        m_held.erase(it);
}

} // namespace Serving
