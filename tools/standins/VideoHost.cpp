/*
 * Describes videos as JSON and serves the files behind them. The rendition computed for
 * /videos/<id> links back to /files/<id>.mp4 on this same service, and both paths find the file
 * through fileOf. Files and renditions registered by a caller take precedence over the catalogue
 * and the computed rendition.
 */
#include "VideoHost.h"

#include "Catalogue.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <boost/json.hpp>

namespace Standins {

namespace json = boost::json;

// The catalogue is borrowed, not owned, and must outlive this object. Null is allowed and leaves
// only the videos given to addVideo.
VideoHost::VideoHost(QString accessToken, const Catalogue *catalogue, QObject *parent)
    : Service(QStringLiteral("video"), parent), m_accessToken(std::move(accessToken)), m_catalogue(catalogue)
{
}

void VideoHost::addVideo(const QString &id, const QString &filePath) { m_files.insert(id, filePath); }

void VideoHost::setRenditions(const QString &id, const json::array &renditions) { m_renditions.insert(id, renditions); }

QString VideoHost::fileOf(const QString &id) const
{
    if (const auto it = m_files.constFind(id); it != m_files.constEnd())
        return *it;
    // The id is the file name without its last suffix: intro.part1.mp4 is found as intro.part1.
    // Among equal base names the first one listed wins.
    if (m_catalogue)
        for (const auto &file : m_catalogue->videoFiles())
            if (QFileInfo(file).completeBaseName() == id)
                return file;
    return {};
}

json::array VideoHost::renditionsOf(const QString &id, const QString &file) const
{
    if (const auto it = m_renditions.constFind(id); it != m_renditions.constEnd())
        return *it;
    QFile content(file);
    QByteArray md5;
    // The whole file is read for each description. If it cannot be opened, md5 stays empty and the
    // rendition is still listed.
    if (content.open(QIODevice::ReadOnly)) {
        QCryptographicHash hash(QCryptographicHash::Md5);
        hash.addData(&content);
        md5 = hash.result().toHex();
    }
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    const QString expires = QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate);
    return json::array{json::object{
        {"type", "video/mp4"},
        {"codec", "H264"},
        {"width", 640},
        {"height", 360},
        {"link_expiration_time", expires.toStdString()},
        {"link", (baseUrl() + QStringLiteral("/files/") + id + QStringLiteral(".mp4")).toStdString()},
        {"created_time", now.toStdString()},
        {"fps", 24},
        {"size", QFileInfo(file).size()},
        {"md5", md5.toStdString()},
        {"rendition", "360p"},
    }};
}

Response VideoHost::handle(const Request &request)
{
    if (request.path.startsWith(QLatin1String("/files/")) && request.path.endsWith(QLatin1String(".mp4"))) {
        // Strips the 7 characters of "/files/" and the 4 of ".mp4", so /files/intro.mp4 looks up
        // intro.
        const QString file = fileOf(request.path.mid(7).chopped(4));
        return file.isEmpty() ? Response::error(404, QStringLiteral("not-found")) : Response::file(file);
    }
    if (!request.path.startsWith(QLatin1String("/videos/")))
        return Response::error(404, QStringLiteral("not-found"));
    // Comes after the /files/ branch, so a rendition link can be followed without the header. An
    // empty m_accessToken turns the check off.
    if (!m_accessToken.isEmpty() && request.header("Authorization") != "Bearer " + m_accessToken.toUtf8())
        return Response::json(401, json::object{{"error", "Unauthorized"}});
    const QString id = request.path.mid(8);
    const QString file = fileOf(id);
    // Registered renditions are enough without a file: renditionsOf returns them before it uses
    // the empty file name.
    if (file.isEmpty() && !m_renditions.contains(id))
        return Response::json(404, json::object{{"error", "The requested video could not be found"}});
    return Response::json(200, json::object{
                                   {"uri", ("/videos/" + id).toStdString()},
                                   {"name", id.toStdString()},
                                   {"play", json::object{{"progressive", renditionsOf(id, file)}}},
                               });
}

} // namespace Standins
