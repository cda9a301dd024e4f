#pragma once

#include <QString>

#include <optional>

// Where a request may lead on disk. A server takes a name from the network (a URL path, a query
// value), percent-decoded, and gets back the file below its root that the name means, or
// nothing. Nothing is returned for a name that could leave the root: an absolute name, a drive
// letter, a backslash, a control character, an empty, "." or ".." segment; and after that, for
// a name whose file (symbolic links followed) does not lie below the root's canonical path, is
// no regular file, or does not exist.
namespace Serving {

// The root as the server compares against: its canonical path, "" when it does not exist.
QString canonicalRoot(const QString &root);

// The canonical path of the regular file `name` names below `canonicalRoot`, or nothing.
std::optional<QString> resolveBelow(const QString &canonicalRoot, const QString &name);

// The canonical path of the folder `name` names below `canonicalRoot`, or nothing: the same
// rule, for a folder instead of a regular file.
std::optional<QString> resolveFolderBelow(const QString &canonicalRoot, const QString &name);

// Whether `name` is a well-formed relative name (the first half of the rule above, without
// touching the disk).
bool isPlainRelativeName(const QString &name);

} // namespace Serving
