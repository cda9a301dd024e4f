#pragma once

#include <QString>

// velmora-host --status: what the report store in the state folder holds, for a person at the
// host (and while the service runs): how many records wait, the oldest one's age, and the last
// forward's time and result. The exit status is 0, or 1 when there is no readable store.
namespace RelayStatus {

int print(const QString &stateFolder);

} // namespace RelayStatus
