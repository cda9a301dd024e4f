#pragma once

// Where a classroom host's file service (velmora-host) answers, for the server itself and for
// the programs that read from it: GET "<kFilePath>?file_name=<name below the content root>",
// on port kDefaultPort unless the host was started on another. The same files answer by path
// below kDrivePath too ("/drive/simulation/pendulum/index.html"), so a page's relative links
// ("style.css", "img/a.png") lead to the files beside it on the drive. GET
// "<kListPath>?folder=<name below the content root>" lists the names of the regular files
// directly in that folder (a JSON array of strings), so a pupil's PC can copy a folder whose
// files it cannot know by name (the partner logos).
namespace Serving::HostFileService {

inline constexpr int kDefaultPort = 5500;
inline constexpr char kFilePath[] = "/auth/generic/offline/file";
inline constexpr char kDrivePath[] = "/drive/";
inline constexpr char kListPath[] = "/auth/generic/offline/list";

} // namespace Serving::HostFileService
