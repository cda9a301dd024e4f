#pragma once

#include <map>
#include <mutex>
#include <string>

// How many connections each client address holds at once, so that one machine of the network
// cannot take every worker of a server: a connection takes a slot of its address while it is
// served and gives it back when it closes.
namespace Serving {

class AddressSlots {
public:
    // perAddress 0: no limit.
    explicit AddressSlots(int perAddress) : m_perAddress(perAddress) {}

    // Takes a slot; false when the address holds all of its own already.
    bool take(const std::string &address);
    void give(const std::string &address);

    // A slot held for a scope.
    class Held {
    public:
        Held(AddressSlots &slots, std::string address) : m_slots(slots), m_address(std::move(address)), m_held(slots.take(m_address)) {}
        ~Held()
        {
            if (m_held)
                m_slots.give(m_address);
        }
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;
        explicit operator bool() const { return m_held; }

    private:
        AddressSlots &m_slots;
        std::string m_address;
        bool m_held;
    };

private:
    int m_perAddress;
    std::mutex m_mutex;
    std::map<std::string, int> m_held;
};

} // namespace Serving
