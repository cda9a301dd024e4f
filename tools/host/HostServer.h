#pragma once

#include "HostFileService.h"
#include "HttpServing.h"

#include <QString>

// velmora-host's answers: GET and HEAD of "/auth/generic/offline/file?file_name=<name>" give the
// drive's file <name> (its path below the content root) exactly as stored, with byte ranges and
// conditional requests. The name "Tarsel" is the program's probe and gives the drive's marker
// file. GET "/drive/<name>" gives the same files by path, for pages whose relative links must
// lead to the files beside them. GET "/auth/generic/offline/list?folder=<name>" gives the names of
// the regular files directly in that folder, a JSON array; an entry that leads out of the
// content root is left out. A name that would leave the content root, or a missing file or
// folder, is 404; a content root that has gone away (the drive was pulled) is 503.
namespace HostServer {

inline constexpr int kDefaultPort = Serving::HostFileService::kDefaultPort;
inline constexpr const char *kFilePath = Serving::HostFileService::kFilePath;

// contentRoot: the canonical path of the drive's ".Tarsel_content".
void install(Serving::Listener &listener, const QString &contentRoot);

// The stored name a file_name value asks for ("Tarsel" is the marker).
QString storedName(const QString &fileName);

} // namespace HostServer
