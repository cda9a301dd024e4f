#pragma once

#include "HttpServing.h"

// The part of a server's main() both programs share: serve until SIGTERM or SIGINT, then stop
// cleanly (open answers end, the listen call returns).
namespace Serving {

// Blocks the two signals in this thread (so every worker thread the server starts inherits the
// block) and returns; call first in main().
void blockStopSignals();
// Serves on the bound listener until a stop signal arrives; true when it stopped on a signal.
bool serveUntilStopped(Listener &listener);

// The exit status of a server that serves until stopped: 0 after a stop signal, kListenerFailed
// when the listener ended by itself (accept failed, under memory pressure say), so a service
// manager that restarts failed services starts it again. `program` names it in its last line.
inline constexpr int kListenerFailed = 3;
int serveToExitStatus(Listener &listener, const char *program);

} // namespace Serving
