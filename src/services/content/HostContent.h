#pragma once

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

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

// Whether this PC takes its content from a classroom host: the serverclient mode with a host
// that answered.
bool inUse();
// "<host address>:<port>" of the validated host's file service, for the local media service,
// which reads the lessons from there.
QString fileServiceAddress();

// The content root of the copy of the validated host ("" without one): what a classroom PC
// looks in where a PC with the drive looks in the drive.
QString copyContentRoot();

// The copy of the host's file `name` (its path below the content root, "/" between folders),
// brought up to date first like a data file: its path, or "" when neither the host nor the copy
// has it. A name that would leave the content root gives "" without asking. The copy appears
// only whole, so a file cut off mid-way is never shown.
QCoro::Task<QString> localCopy(QString name);

// The host's address of `name` by path ("http://<host>:5500/drive/<name>", every segment
// percent-encoded), for pages whose relative links must reach the files beside them; an empty
// address for a name that would leave the content root.
QUrl driveAddress(const QString &name);
// Whether `url` is such an address of the validated host.
bool isDriveAddress(const QUrl &url);

// Whether the validated host holds the file `name` (its path below the content root, "/"
// between folders): one HEAD request. A host that does not answer holds nothing, as a pulled
// drive would (logged); after such a silence the host is not asked again for a few seconds, so
// looking up a page of lessons costs one wait, not one per lesson.
QCoro::Task<bool> hostHas(QString name);

// Whether reading `localPath` goes through the host first: the serverclient mode with a host
// that answered, and a path inside that host's copy.
bool serves(const QString &localPath);

// Brings the copy of `localPath` up to date from the validated host. Never fails: a host that
// does not answer leaves the copy as it is (logged).
QCoro::Task<> refresh(QString localPath);

// Brings the copies of the host's files `names` (paths below the content root) up to date, a few
// at a time, as a screen about to show them needs: a name that would leave the content root is
// never asked for, and once the host does not answer the rest are left as they are (logged), so
// a silent host costs one wait, not one per file; a host found silent by any look-up a few
// seconds ago is not asked at all. Copying stops at `deadline`. Never fails.
QCoro::Task<> bringUpToDate(QStringList names, QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

// Brings the copy of the host's folder `folder` (its path below the content root) up to date
// for the files in it that `wanted` accepts by name, as a screen that shows a folder whole needs:
// the host lists the folder, the files it lists are copied as bringUpToDate does, copies of
// files it no longer lists are removed, and when the host has no such folder neither has the
// copy. A host that does not answer leaves the copy as it is (logged); a name that would leave
// the content root is never asked for. Copying stops at `deadline`. Never fails.
QCoro::Task<> bringFolderUpToDate(QString folder, std::function<bool(const QString &)> wanted,
                                  QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

} // namespace HostContent
