#pragma once

#include <QString>

// Where velmora-host keeps what it must remember between starts (the report store, the
// teacher's password): the folder named by --state; else $STATE_DIRECTORY, which systemd sets
// for a service with StateDirectory=; else ~/.local/state/velmora-host for a host started by hand.
namespace HostState {

// option: the value of --state ("" when not given).
QString folder(const QString &option);

// The report store inside the state folder.
QString reportStorePath(const QString &stateFolder);

} // namespace HostState
