/*
 * Serves files of a content drive by the name given in the query, first from the data files of the
 * content tab and then from the media files that Catalogue finds. The path is checked before the
 * method, so a wrong path gets 404 whatever the method.
 */
#include "HostFileService.h"

#include "Catalogue.h"

#include <QDir>
#include <QFileInfo>

namespace Standins {

HostFileService::HostFileService(const Catalogue &drive, QObject *parent)
    : Service(QStringLiteral("hostfile"), parent), m_drive(drive)
{
}

Response HostFileService::handle(const Request &request)
{
    if (request.path != QLatin1String("/auth/generic/offline/file"))
        return Response::error(404, QStringLiteral("not-found"));
    if (request.method != "GET" && request.method != "HEAD")
        return Response::error(405, QStringLiteral("method-not-allowed"));
    QString name = request.queryValue(QStringLiteral("file_name"));
    // The name is compared segment by segment: "a/../b" is refused, while "part..1.mp4" passes. A
    // missing name arrives as empty and gets 400 too.
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.split(u'/').contains(QStringLiteral("..")))
        return Response::error(400, QStringLiteral("file/invalid-name"));
    if (name == QLatin1String("Tarsel"))
        name = QStringLiteral("Tarsel.txt");
    const QFileInfo data(QDir(m_drive.contentRoot()).filePath(QStringLiteral("offlinetab/") + name));
    // A name with a slash skips the data folder and goes straight to the media lookup.
    if (!name.contains(u'/') && data.isFile())
        return Response::file(data.filePath());
    const QString media = m_drive.mediaFile(name);
    return media.isEmpty() ? Response::error(404, QStringLiteral("file/not-found")) : Response::file(media);
}

} // namespace Standins
