/*
 * Creates and opens private folders and files through system calls on Unix, so that the mode is
 * given at creation and a link in the last place of a path is not followed; elsewhere it falls
 * back on Qt where it can. makeOwnDirectory runs makeDirectory and then applies the owner and mode
 * check that ensureFile applies to an existing file. openForAppend narrows the mode of an existing
 * file instead of refusing it.
 */
#include "util/PrivateFiles.h"

#include "util/Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace PrivateFiles {

namespace {

#ifdef Q_OS_UNIX
// Reads errno, so it must run before another call can overwrite the value.
QString reason() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The state of a path itself (a symbolic link is not followed); false when nothing is there.
bool lstatOf(const QByteArray &path, struct stat &info)
{
    if (::lstat(path.constData(), &info) == 0)
        return true;
    // Only ENOENT counts as absent. A parent that may not be searched, for example, throws here
    // instead of passing for a folder still to be created.
    if (errno != ENOENT)
        throw Failure(QStringLiteral("%1: %2").arg(QFile::decodeName(path), reason()));
    return false;
}

// Refuses a path that another user owns, or that group or others may read, write or enter.
void requireOwn(const QString &path, const struct stat &info, const char *narrowTo)
{
    if (info.st_uid != ::geteuid())
        throw Failure(QStringLiteral("%1 belongs to another user (user id %2): this user's private files are not kept there")
                          .arg(path)
                          .arg(info.st_uid));
    // The mask covers the group and other bits: 0750 & 077 leaves 050 and is refused, while 0700
    // and 0600 leave 0. narrowTo only fills in the chmod advice.
    if ((info.st_mode & 077) != 0)
        throw Failure(QStringLiteral("%1 is open to other users (mode %2): private files are kept only where no one else can "
                                     "read or change them (chmod %3 %1)")
                          .arg(path, QString::number(info.st_mode & 07777, 8), QLatin1String(narrowTo)));
}
#endif

} // namespace

void makeDirectory(const QString &path)
{
    if (path.isEmpty())
        throw Failure(QStringLiteral("No folder named"));
#ifdef Q_OS_UNIX
    // cleanPath also drops a trailing slash, with which lstat would follow a link in the last
    // place.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // From the outermost missing folder inwards; mkdir never follows a symbolic link in the
    // last place, it fails with EEXIST instead, which the lstat below then names.
    QStringList missing;
    // For /a/b/c with only /a present, the walk prepends /a/b/c, then /a/b, and stops at /a, so
    // the list is already in the order mkdir needs.
    for (QString at = absolute; !at.isEmpty() && at != QLatin1String("/"); at = QFileInfo(at).path()) {
        struct stat info {};
        if (lstatOf(QFile::encodeName(at), info))
            break;
        missing.prepend(at);
    }
    for (const QString &folder : std::as_const(missing)) {
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
            throw Failure(QStringLiteral("The folder %1 cannot be created: %2").arg(folder, reason()));
    }
    // Checked even when nothing was missing, because the walk above stops at whatever exists, a
    // file or a link included.
    struct stat info {};
    if (!lstatOf(QFile::encodeName(absolute), info) || !S_ISDIR(info.st_mode))
        throw Failure(QStringLiteral("%1 is not a folder (a symbolic link or a file is in its place)").arg(absolute));
#else
    if (!QDir().mkpath(path))
        throw Failure(QStringLiteral("The folder %1 cannot be created").arg(path));
#endif
}

void makeOwnDirectory(const QString &path)
{
    makeDirectory(path);
#ifdef Q_OS_UNIX
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    struct stat info {};
    if (lstatOf(QFile::encodeName(absolute), info))
        requireOwn(absolute, info, "700");
#endif
}

void ensureFile(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL makes the existence test and the creation one step, and it reports a symbolic link as
    // EEXIST even when its target is missing.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != EEXIST)
        throw Failure(QStringLiteral("%1 cannot be created: %2").arg(path, reason()));
    struct stat info {};
    if (!lstatOf(name, info) || !S_ISREG(info.st_mode))
        throw Failure(QStringLiteral("%1 is not a regular file (a symbolic link or a folder is in its place)").arg(path));
    requireOwn(path, info, "600");
#else
    if (QFile::exists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw Failure(QStringLiteral("%1 cannot be created: %2").arg(path, file.errorString()));
#endif
}

int openForAppend(const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Failure(QStringLiteral("%1 cannot be opened: %2").arg(path, reason()));
    struct stat info {};
    // Working on the descriptor ties these checks to the file that will be written, even if the
    // path is replaced meanwhile. fchmod fails on another user's file unless the process is
    // privileged.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fchmod(fd, 0600) != 0) {
        ::close(fd);
        throw Failure(QStringLiteral("%1 is not a regular file of this user").arg(path));
    }
    return fd;
#else
    throw Failure(QStringLiteral("%1: opening by descriptor is not supported here").arg(path));
#endif
}

} // namespace PrivateFiles
