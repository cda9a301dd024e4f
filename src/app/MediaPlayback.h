#pragma once

// The media playback library, initialised once for the process before any player exists.
namespace MediaPlayback {
// The start-up stage: playback may be used from now on. The backend itself is not loaded here.
void initialize();
bool isInitialized();
// Loads the platform's playback backend, once; the first player calls it before it opens a
// source (Qt would load the backend then anyway; this logs whether it decodes anything). A
// failure is logged.
void loadBackend();
bool isBackendLoaded();
} // namespace MediaPlayback
