#pragma once

#include <QString>

// The files of the content root that media resolution may hand to a player, by folder and link.
// The one rule for links from content data: a link names a regular file below its folder and
// never leads out of the content root, whether by its own words (absolute, a drive letter, a
// ".." segment) or through a symbolic link on the drive.
namespace MediaFiles {

// root + sp + folder + sp + link when that file exists below the root, else "". A link that
// leaves the root gives "" whether or not such a file exists.
QString existingFile(const QString &root, const QString &folder, const QString &link);

// "a b/c#d.mp4" → "a%20b/c%23d.mp4": every segment percent-encoded, the "/" between kept.
QString encodedLink(const QString &link);

} // namespace MediaFiles
