#pragma once

#include "models/Application.h"

#include <QString>

#include <optional>

// The installer's side of the installation record: the asset "configuration/provisioning.json"
// holds the installation's identity (appID, ngoID, appBoard, district, ngoName, projectID,
// schoolID, schoolName, state, appBoardID, version, appTypeName; all texts, appID not empty) and
// may name the content folder (offlineContentPath; a relative path lies below the asset folder,
// so a drive shipped beside the program is found wherever the program is installed).
namespace Provisioning {

inline const QString kAsset = QStringLiteral("configuration/provisioning.json");

// The record with the identity taken in, while `current` has none yet (empty appID) and the
// asset exists; nothing otherwise. The content folder is taken only when `current` has none.
// Fails with a text naming the fault when the asset is malformed.
std::optional<Application> provision(const Application &current);

} // namespace Provisioning
