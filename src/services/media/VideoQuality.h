#pragma once

#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// One rendition of a video on the video host, from one element of its "play" → "progressive"
// list. Keys are read as they are; toMap writes the same keys back.
struct VideoQuality {
    QString type;
    QString codec;
    qint64 width = 0;
    qint64 height = 0;
    QString linkExpirationTime; // "link_expiration_time"
    QString link;               // the rendition's file; the chosen one becomes the resource
    QString createdTime;        // "created_time"
    qint64 fps = 24;            // the value's text form read as a real number, rounded down; 24 when absent or not a number
    qint64 size = 0;            // bytes; only renditions above 0 are eligible
    std::optional<QString> md5; // absent stays absent
    QString rendition;

    // Texts that are absent or not texts read as ""; integers that are absent or not numbers as 0.
    static VideoQuality fromJson(const boost::json::object &map);
    boost::json::object toMap() const;
    QString toJson() const;

    bool operator==(const VideoQuality &) const = default;
};
