#pragma once

#include <QString>
#include <QStringList>

#include <span>

// The states and the fixed table of Indian cities that the registration and profile forms offer
// (a state's cities are its district choices).
namespace CityTable {

struct City {
    int id;           // 1, 2, 3 … in table order
    const char *name;
    const char *state; // one of states(), written the same way
};

// The 31 states, in the order the forms show them.
const QStringList &states();
// Every city of the table, in table order.
std::span<const City> cities();
// The names of the cities of a state, compared without regard to case, in table order.
QStringList citiesOfState(const QString &state);

} // namespace CityTable
