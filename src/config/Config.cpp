/*
 * Turns the decoded configuration object into a Config. fromJSON() reads each field through small
 * helpers that throw a Failure naming the key when it is absent or has the wrong JSON type, so a
 * caller gets a complete record or none. The mode is the exception: it falls back to standalone
 * instead of failing.
 */
#include "config/Config.h"

#include "util/Failure.h"

#include <QStringList>
#include <boost/json.hpp>

QString appTypeText(AppType type)
{
    switch (type) {
    case AppType::serverclient: return QStringLiteral("AppType.serverclient");
    case AppType::standalone: return QStringLiteral("AppType.standalone");
    case AppType::online: return QStringLiteral("AppType.online");
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    return QStringLiteral("AppType.standalone");
}

namespace {

// Returns a reference into the map, so the result is valid only while the map lives unchanged.
const boost::json::value &required(const boost::json::object &map, const char *key)
{
    const auto *value = map.if_contains(key);
    if (!value)
        throw Failure(QStringLiteral("Configuration key \"%1\" is missing").arg(QLatin1String(key)));
    return *value;
}

// Never returning is what lets text() and flag() read the value straight after their type check.
[[noreturn]] void wrongType(const char *key, const char *expected)
{
    throw Failure(QStringLiteral("Configuration key \"%1\" must be a %2")
                      .arg(QLatin1String(key), QLatin1String(expected)));
}

QString text(const boost::json::object &map, const char *key)
{
    const auto &value = required(map, key);
    if (!value.is_string())
        wrongType(key, "string");
    const auto &s = value.get_string();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

bool flag(const boost::json::object &map, const char *key)
{
    const auto &value = required(map, key);
    if (!value.is_bool())
        wrongType(key, "boolean");
    return value.get_bool();
}

// The match is exact and case-sensitive: "online" gives online, while "Online", a number or a
// missing key gives standalone.
AppType modeOf(const boost::json::object &map)
{
    const auto *type = map.if_contains("type");
    if (type && type->is_string()) {
        const auto &s = type->get_string();
        if (s == "standalone")
            return AppType::standalone;
        if (s == "serverclient")
            return AppType::serverclient;
        if (s == "online")
            return AppType::online;
    }
    return AppType::standalone;
}

} // namespace

Config Config::fromJSON(const boost::json::object &map)
{
    Config c;
    // Set first because the showBoardChip line below depends on it.
    c.appType = modeOf(map);
    c.reportsBaseUrl = text(map, "reports_base_url");
    c.backendBaseUrl = text(map, "backend_base_url");
    c.isEncrypted = flag(map, "is_encrypted");
    c.decpass = text(map, "decpass");
    c.initvector = text(map, "initvector");
    c.authorizationToken = text(map, "authorizationToken");
    c.otpWidgetId = text(map, "otpWidgetId");
    c.otpAuthToken = text(map, "otpAuthToken");
    c.personalAccessTokenVimeo = text(map, "personalAccessTokenVimeo");
    // In online mode the key is not even looked up, so it may be absent or of another type and the
    // result is false. In the other modes a missing key throws.
    c.showBoardChip = c.appType == AppType::online ? false : flag(map, "showBoardChip");
    c.showSearch = flag(map, "showSearch");
    c.zeltoBaseUrl = text(map, "zelto_base_url");
    return c;
}

// ConfigReader registers these with the log. A new credential field has to be added here too, or
// it will not be registered.
QStringList Config::secrets() const
{
    return {decpass, initvector, authorizationToken, otpAuthToken, personalAccessTokenVimeo};
}
