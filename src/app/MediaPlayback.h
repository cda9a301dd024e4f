#pragma once

// The media playback library, initialised once for the process before any player exists.
namespace MediaPlayback {
// Loads the platform's playback backend; a failure is logged.
void initialize();
bool isInitialized();
} // namespace MediaPlayback
