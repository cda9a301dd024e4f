#pragma once

#include "HttpServing.h"

#include <QString>

#include <functional>

// The teacher's class page on velmora-host, under /class/: what the pupils' PCs delivered to the
// relay, by class, pupil and subject, and how the relay's forwarding goes, for any browser of the
// school network. Everything it needs is served from the program itself.
//
// Only the teacher sees it: the page asks for the password set with --set-teacher-password, and
// a right one opens a session (an HttpOnly, SameSite=Strict cookie that lasts a school day).
// Without a session, /class/ is the sign-in form and every other route but the form's own files
// answers 401; nothing the page answers is kept by a browser or a proxy (Cache-Control:
// no-store). The relay's write token opens nothing here, and a session opens nothing of the relay.
//
//   GET  /class/                      the page (or the sign-in form)
//   GET  /class/static/<file>         the sign-in form's files, the style and the fonts
//   GET  /class/app.js                the page's script
//   POST /class/api/signin            {"password": "…"}: 204 and the cookie; 401 wrong; 429 wait
//                                     (Retry-After); 503 when no password is set on the host
//   POST /class/api/signout           ends the session
//   GET  /class/api/<view>            choices, class, pupil, subjects, subject, relay: as JSON
//   GET  /class/api/csv?view=…&table=…&lang=en|hi
//                                     one table of a view as a CSV file
// Views take the filter "class", "subject", "from" and "to" (dates); a pupil is "pc" and "user".
namespace ClassPage {

inline constexpr const char *kPath = "/class/";
inline constexpr const char *kCookie = "velmora_teacher";

// stateFolder: the host's state folder (the report store and the teacher's password).
// beforeReading, when given, runs before each view is read: the relay counts there what the
// pupils' PCs delivered a moment ago, so the teacher sees every record the PCs were told is kept.
void install(Serving::Listener &listener, const QString &stateFolder, std::function<void()> beforeReading = {});

} // namespace ClassPage
