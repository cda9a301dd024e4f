/*
 * Looks up installation texts in a JSON object that is loaded on the first request and then kept.
 * An empty optional means loading has not been tried yet.
 */
#include "config/InstallationSettings.h"

#include "util/AssetBundle.h"
#include "util/Json.h"
#include "util/Log.h"

#include <optional>

namespace {
std::optional<boost::json::object> &loaded()
{
    static std::optional<boost::json::object> settings;
    return settings;
}

const boost::json::object &settings()
{
    if (!loaded()) {
        try {
            loaded() = Json::parseObject(AssetBundle::loadString(InstallationSettings::kAsset));
        } catch (const std::exception &e) {
            qCWarning(lcConfig).noquote() << "Installation settings:" << e.what();
            // An empty object marks the attempt as made, so later lookups take their defaults
            // without reading or logging again.
            loaded() = boost::json::object{};
        }
    }
    return *loaded();
}
} // namespace

namespace InstallationSettings {

QString text(const QString &key, const QString &defaultText)
{
    const auto *value = Json::stringAt(settings(), key.toStdString());
    return value ? Json::toQString(*value) : defaultText;
}

void resetForTesting() { loaded().reset(); }

} // namespace InstallationSettings
