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

} // namespace Serving
