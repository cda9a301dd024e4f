#pragma once

#include <QString>

// Settings of the installation beyond the configuration file: support contacts, addresses of
// the outside services that the configuration does not name. Read once from the asset
// "configuration/installation.json" (a flat JSON object of texts); an installer may replace it.
// A missing or malformed file is logged once and every setting takes its default.
namespace InstallationSettings {

QString text(const QString &key, const QString &defaultText = {});
// Forgets the loaded file so the next read loads it again (tests).
void resetForTesting();

inline const QString kAsset = QStringLiteral("configuration/installation.json");

} // namespace InstallationSettings
