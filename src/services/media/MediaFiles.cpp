/*
 * Links are checked first as text, then by where the file really lies once symbolic links are
 * resolved.
 */
#include "services/media/MediaFiles.h"

#include "util/ContentLink.h"
#include "util/constants/Constants.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace MediaFiles {

QString existingFile(const QString &root, const QString &folder, const QString &link)
{
    if (!ContentLink::staysInside(link))
        return {};
    const QString path = Constants::joinPath({root, folder, link});
    const QFileInfo file(path);
    if (!file.isFile())
        return {};
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    // An empty canonical root would leave the prefix "/", which every absolute path matches. The
    // added slash keeps root /a from accepting /ab/x.mp4.
    if (canonicalRoot.isEmpty() || !file.canonicalFilePath().startsWith(canonicalRoot + u'/'))
        return {};
    return path;
}

QString encodedLink(const QString &link)
{
    // Empty segments survive the split, so "a//b" comes back unchanged.
    QStringList segments = link.split(u'/');
    for (QString &segment : segments)
        segment = QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return segments.join(u'/');
}

} // namespace MediaFiles
