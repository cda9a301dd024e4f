#pragma once

#include <QString>

// Files and folders of this user's local data (the store, the developer log): they hold pupils'
// records and sign-in tokens, so folders the program creates are readable by their owner only
// (0700), files likewise (0600), and nothing is created or opened through a symbolic link, which
// another local user could have planted to make the program write elsewhere. Every failure is a
// Failure naming the path.
namespace PrivateFiles {

// Creates the folder and every missing parent, each new one 0700. A folder that exists stays as
// it is; a symbolic link or a file in its place is refused.
void makeDirectory(const QString &path);

// makeDirectory for a folder that holds private files itself (the store, the log): an existing
// one must also belong to this user and be closed to everyone else, or it is refused with a
// message that says so. Another user who could read it could read the records; one who could
// write in it could plant files or links where the program's files go.
void makeOwnDirectory(const QString &path);

// Creates the file empty and 0600 unless it exists. An existing path must be a regular file,
// not a symbolic link, that belongs to this user and is closed to everyone else.
void ensureFile(const QString &path);

// Opens the file for appending, creating it 0600 when missing and narrowing an existing one to
// 0600, without following a symbolic link. Returns the open file descriptor, which the caller
// owns.
int openForAppend(const QString &path);

} // namespace PrivateFiles
