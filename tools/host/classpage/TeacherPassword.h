#pragma once

#include <QByteArray>
#include <QString>

// The teacher's password for the class page, kept in the host's state folder as a salted scrypt
// hash (never the password itself), in a file only the host's user may read. The file is read at
// every sign-in, so a password set anew takes effect without a restart.
namespace TeacherPassword {

inline constexpr const char *kFileName = "teacher-password";
// Shorter passwords are refused when set: the page faces every machine of the school network.
inline constexpr int kMinimumLength = 8;

// Stores the hash of the password in the folder (created 0700 when missing), replacing an earlier
// one in one step. Fails with a Failure naming what went wrong.
void store(const QString &stateFolder, const QByteArray &password);

enum class Check { Match, Mismatch, NotSet };
// Whether the password is the one stored; NotSet when none is (or the file is unreadable or
// malformed, which the host's error output then names).
Check check(const QString &stateFolder, const QByteArray &password);

// What `velmora-host --set-teacher-password` does: reads the password from standard input (on a
// terminal without echo, asked twice), stores it and says so. Returns the exit status.
int setFromTerminal(const QString &stateFolder);

} // namespace TeacherPassword
