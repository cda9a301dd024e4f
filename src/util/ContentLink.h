#pragma once

#include <QString>

#include <optional>

// Links taken from content data (an item's offlineLink, a thumbnail, a file name, a picture
// name) name files below one of the content root's folders and must never lead out of it: not by
// their text, and not through a symbolic link on the drive that points elsewhere.
namespace ContentLink {

// Whether the link's text stays inside the folder it is joined to: not empty, not absolute (no
// leading "/" or "\", no drive letter), and no ".." segment, with either separator counted
// (drives are prepared on Windows, where "\" separates).
bool staysInside(const QString &link);

// Whether the text is one plain file name: it stays inside and names no folder ("/" or "\"),
// and is neither "." nor "..".
bool isPlainName(const QString &name);

// Where folder/link really lies once every symbolic link on the way is resolved (canonical
// paths): inside the folder, missing (nothing there, or the folder itself is missing), or
// outside the folder.
enum class Place { inside, missing, outside };
Place locate(const QString &folder, const QString &link);

// The path of link below folder when it stays inside by its text and, where a file is there,
// by its canonical path; nothing when it leads out. A link to a missing file gives its path (the
// screens show a placeholder for it).
std::optional<QString> pathInside(const QString &folder, const QString &link);

} // namespace ContentLink
