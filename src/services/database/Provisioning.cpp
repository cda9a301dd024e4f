/*
 * Builds an installation record from the provisioning asset, for a current record whose appID is
 * still empty. The asset is parsed once, its texts pass through one checking helper, and the
 * result is a changed copy that the caller has to store; nothing is written here. A missing or
 * non-text identity entry throws before a record is returned, so no half-filled record comes out.
 */
#include "services/database/Provisioning.h"

#include "util/AssetBundle.h"
#include "util/Failure.h"
#include "util/Json.h"

#include <QDir>

namespace {

QString textAt(const boost::json::object &map, std::string_view key, bool required)
{
    const auto *value = map.if_contains(key);
    // An optional entry may be absent, but one that is present must still be a text: a number or
    // null fails either way.
    if (!value && !required)
        return {};
    if (!value || !value->is_string())
        throw Failure(QStringLiteral("%1: \"%2\" must be a text")
                          .arg(Provisioning::kAsset, QString::fromUtf8(key.data(), qsizetype(key.size()))));
    return Json::toQString(value->get_string());
}

} // namespace

namespace Provisioning {

std::optional<Application> provision(const Application &current)
{
    if (!current.appID.isEmpty() || !AssetBundle::exists(kAsset))
        return std::nullopt;
    const auto file = Json::parseObject(AssetBundle::loadString(kAsset));
    const auto identity = [&](std::string_view key) { return textAt(file, key, true); };

    Application::Changes changes{
        .appID = identity("appID"),
        .ngoID = identity("ngoID"),
        .appBoard = identity("appBoard"),
        .district = identity("district"),
        .ngoName = identity("ngoName"),
        .projectID = identity("projectID"),
        .schoolID = identity("schoolID"),
        .schoolName = identity("schoolName"),
        .state = identity("state"),
        .appBoardID = identity("appBoardID"),
        .version = identity("version"),
    };
    // A record with an empty appID would still count as having no identity.
    if (changes.appID->isEmpty())
        throw Failure(QStringLiteral("%1: \"appID\" is empty").arg(kAsset));
    const QString contentPath = textAt(file, "offlineContentPath", false);
    // An absolute path passes through; a relative one is joined to the asset root and cleaned, so
    // "../content" under "/app/assets" becomes "/app/content".
    if (current.offlineContentPath.isEmpty() && !contentPath.isEmpty())
        changes.offlineContentPath =
            QDir::toNativeSeparators(QDir::cleanPath(QDir(AssetBundle::root()).absoluteFilePath(contentPath)));

    // copyWith carries appTypeName over unchanged: it is part of the identity only here.
    Application provisioned = current.copyWith(changes);
    provisioned.appTypeName = identity("appTypeName");
    return provisioned;
}

} // namespace Provisioning
