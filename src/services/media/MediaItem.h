#pragma once

#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// What the media player opens: a resource address and, for local videos, the item's JSON form
// as extras (Content::toJSON), from which the playlist rebuilds the item.
struct MediaItem {
    QString resource;
    std::optional<boost::json::object> extras;

    // An item with an empty resource can only fail to open (a video host that lists no
    // rendition with a size): whoever opens it must not try it again.
    bool isPlayable() const { return !resource.isEmpty(); }
    bool operator==(const MediaItem &) const = default;
};
