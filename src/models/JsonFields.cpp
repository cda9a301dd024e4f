/*
 * Looks up members of a JSON object and converts them to plain values for the record types. text
 * finds a member through present and hands it to requiredText, which throws on a wrong type; flag
 * and integer build on text and so fail the same way.
 */
#include "models/JsonFields.h"

#include "util/Failure.h"
#include "util/Json.h"

namespace JsonFields {

namespace {
// The text under a present key; any other type fails naming the key.
QString requiredText(const boost::json::value &value, std::string_view key)
{
    if (const auto *s = value.if_string())
        return Json::toQString(*s);
    // One arg call fills both places, so a "%1" inside the value is not taken for a placeholder.
    throw Failure(QStringLiteral("\"%1\" must be a text, found %2")
                      .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), Json::serialize(value)));
}
} // namespace

// The pointer leads into map and is valid only while map lives unchanged.
const boost::json::value *present(const boost::json::object &map, std::string_view key)
{
    const auto *value = map.if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

QString text(const boost::json::object &map, std::string_view key, std::string_view fallbackKey)
{
    // A wrong type under key throws at once, without a look at fallbackKey.
    if (const auto *value = present(map, key))
        return requiredText(*value, key);
    if (!fallbackKey.empty()) {
        if (const auto *value = present(map, fallbackKey))
            return requiredText(*value, fallbackKey);
    }
    return {};
}

QString lenientText(const boost::json::object &map, std::string_view key)
{
    const auto *value = present(map, key);
    return value && value->is_string() ? Json::toQString(value->get_string()) : QString();
}

bool flag(const boost::json::object &map, std::string_view key)
{
    // Case matters: "True" gives false.
    return text(map, key) == QLatin1String("true");
}

int integer(const boost::json::object &map, std::string_view key)
{
    bool ok = false;
    // toInt also clears ok on overflow: "99999999999" gives 0.
    const int value = text(map, key).toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace JsonFields
