#pragma once

#include "HttpServing.h"
#include "ReportStore.h"

#include <string>

// The reports server's write proxy as the pupils' PCs speak to it, answered by the host:
// POST "/firebase/call/post?firebaseRoute=<route>" with the upload body. The "Authorization"
// header must be the installation's token (401 otherwise, before the body is read); a body
// above kMaxBodyBytes is 413, a route of another shape or a body that is no JSON object 400.
// 200 means the body is on the disk (ReportStore); a body sent again to a route that holds one
// replaces nothing and is answered 200 too, so a record delivered twice counts once. A full
// disk is 507 and any other store failure 500: the PC keeps its record and sends it again.
// GET "/reports/relay" answers 200 while the relay takes reports: what a PC checks before it
// sends.
namespace ReportRelay {

inline constexpr const char *kPostPath = "/firebase/call/post";
inline constexpr const char *kReadyPath = "/reports/relay";
// A body is a few hundred bytes; this leaves room for long names in any script.
inline constexpr size_t kMaxBodyBytes = 8 * 1024;

void install(Serving::Listener &listener, ReportStore &store, std::string pupilToken);

// Whether a header value equals the token, in a time that does not tell how much of it matched.
bool tokenMatches(std::string_view offered, std::string_view token);

} // namespace ReportRelay
