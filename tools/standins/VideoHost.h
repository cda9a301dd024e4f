#pragma once

#include "HttpCore.h"

#include <QHash>
#include <boost/json/array.hpp>

namespace Standins {

class Catalogue;

// The video host's API: GET "/videos/<id>" with "Authorization: Bearer <personal access token>"
// answers the video with its "play" → "progressive" renditions, whose "link"s point at
// "/files/<id>.mp4" on this service (byte ranges honoured). It offers every video file of the
// content drive under its base name, and any video a test adds.
class VideoHost final : public Service {
    Q_OBJECT
public:
    VideoHost(QString accessToken, const Catalogue *catalogue, QObject *parent = nullptr);

    void addVideo(const QString &id, const QString &filePath);
    // Replaces the renditions the API lists for a video (for example only renditions of size 0).
    void setRenditions(const QString &id, const boost::json::array &renditions);

protected:
    Response handle(const Request &request) override;

private:
    QString fileOf(const QString &id) const;
    boost::json::array renditionsOf(const QString &id, const QString &file) const;

    QString m_accessToken;
    const Catalogue *m_catalogue;
    QHash<QString, QString> m_files;
    QHash<QString, boost::json::array> m_renditions;
};

} // namespace Standins
