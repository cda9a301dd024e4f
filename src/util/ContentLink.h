#pragma once

#include <QString>

// Links taken from content data (an item's offlineLink, a thumbnail, a file name) name files
// below one of the content root's folders and must never lead out of it.
namespace ContentLink {

// Whether the link stays inside the folder it is joined to: not empty, not absolute (no leading
// "/" or "\", no drive letter), and no ".." segment, with either separator counted (drives are
// prepared on Windows, where "\" separates).
bool staysInside(const QString &link);

} // namespace ContentLink
