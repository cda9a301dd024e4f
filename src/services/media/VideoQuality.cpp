/*
 * Converts one video rendition between a JSON object and a VideoQuality, falling back to defaults
 * where a member is missing or of another kind. fromJson fills the fields through the helpers
 * above it, toMap writes them under the same keys, and toJson serializes that map. Only md5
 * remembers that it was absent; the other fields are written back with their defaults, so a round
 * trip can add keys the input did not have.
 */
#include "services/media/VideoQuality.h"

#include "util/Json.h"

#include <cmath>
#include <optional>

namespace {

QString textOf(const boost::json::object &map, std::string_view key)
{
    const auto *value = Json::stringAt(map, key);
    return value ? Json::toQString(*value) : QString();
}

// A real number as a whole number, its fraction dropped; nothing when it is not finite or lies
// beyond qint64 (converting such a number is undefined, and a video host's answer may hold one).
std::optional<qint64> wholeOf(double value)
{
    // The upper bound is exclusive because 2^63 is one more than the largest qint64, while -2^63
    // is exactly the smallest and passes.
    if (!std::isfinite(value) || value >= 0x1p63 || value < -0x1p63)
        return std::nullopt;
    return qint64(value);
}

qint64 integerOf(const boost::json::object &map, std::string_view key)
{
    const auto *value = map.if_contains(key);
    if (!value)
        return 0;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64())
        return qint64(value->get_uint64());
    if (value->is_double())
        return wholeOf(value->get_double()).value_or(0);
    // The whole text must be an integer: "720" gives 720, but "720p" and "29.97" give 0.
    if (value->is_string())
        return Json::toQString(value->get_string()).toLongLong();
    return 0;
}

// The value's text form as a real number, rounded down; 24 when absent or not a number.
qint64 fpsOf(const boost::json::object &map)
{
    const auto *value = map.if_contains("fps");
    if (!value || value->is_null())
        return 24;
    bool ok = false;
    const QString text = value->is_string() ? Json::toQString(value->get_string())
                                            : Json::serialize(*value);
    // Numbers and texts meet here in text form, so 29.97 and "29.97" both end as 29.
    const double fps = text.toDouble(&ok);
    return ok ? wholeOf(std::floor(fps)).value_or(24) : 24;
}

} // namespace

VideoQuality VideoQuality::fromJson(const boost::json::object &map)
{
    VideoQuality quality;
    quality.type = textOf(map, "type");
    quality.codec = textOf(map, "codec");
    quality.width = integerOf(map, "width");
    quality.height = integerOf(map, "height");
    quality.linkExpirationTime = textOf(map, "link_expiration_time");
    quality.link = textOf(map, "link");
    quality.createdTime = textOf(map, "created_time");
    quality.fps = fpsOf(map);
    quality.size = integerOf(map, "size");
    // Assigned only when the text exists, so that toMap can leave the key out again.
    if (const auto *md5 = Json::stringAt(map, "md5"))
        quality.md5 = Json::toQString(*md5);
    quality.rendition = textOf(map, "rendition");
    return quality;
}

boost::json::object VideoQuality::toMap() const
{
    using Json::toJson;
    boost::json::object map{
        {"type", toJson(type)},
        {"codec", toJson(codec)},
        {"width", width},
        {"height", height},
        {"link_expiration_time", toJson(linkExpirationTime)},
        {"link", toJson(link)},
        {"created_time", toJson(createdTime)},
        {"fps", fps},
        {"size", size},
    };
    if (md5)
        map["md5"] = toJson(*md5);
    map["rendition"] = toJson(rendition);
    return map;
}

QString VideoQuality::toJson() const { return Json::serialize(toMap()); }
