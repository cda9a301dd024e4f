#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// The classroom host's content as this PC keeps it: in the serverclient mode the data files are
// read from a copy in the local data, <local data>/host-content/<host address>/.Tarsel_content/…,
// which each read first brings up to date from the host's file service (a conditional request,
// so an unchanged file costs one short answer). Everything that reads data files — decryption,
// size caps, the failure rules of a missing or damaged file — then works as for a local drive.
// When the host cannot be reached the copy is read as it is, so a classroom whose host went away
// keeps the catalogue it had; a file the host no longer has is removed from the copy.
namespace HostContent {

// The tab folder ("offlinetab") of the copy of the host at `address`.
QString mirrorTabPath(const QString &address);

// Whether reading `localPath` goes through the host first: the serverclient mode with a host
// that answered, and a path inside that host's copy.
bool serves(const QString &localPath);

// Brings the copy of `localPath` up to date from the validated host. Never fails: a host that
// does not answer leaves the copy as it is (logged).
QCoro::Task<> refresh(QString localPath);

} // namespace HostContent
