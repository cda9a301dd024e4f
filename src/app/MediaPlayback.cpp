#include "app/MediaPlayback.h"

#include "util/Log.h"

#include <QMediaFormat>

namespace {
struct Playback {
    bool initialized = false;
    bool backendLoaded = false;
};

Playback &state()
{
    static Playback playback;
    return playback;
}
} // namespace

namespace MediaPlayback {

void initialize()
{
    // Loading the backend (GStreamer and its plugins) took about 0.7 s of start-up on a fresh
    // profile and tens of MB (bench/bench_startup), before the splash screen could show; the
    // first player loads it instead (loadBackend()).
    state().initialized = true;
}

bool isInitialized() { return state().initialized; }

void loadBackend()
{
    auto &s = state();
    if (s.backendLoaded)
        return;
    s.backendLoaded = true;
    // Asking the backend what it decodes loads it, so a missing backend shows in the log.
    const auto formats = QMediaFormat().supportedFileFormats(QMediaFormat::Decode);
    if (formats.isEmpty())
        qCWarning(lcMedia) << "The media backend decodes no file format";
    else
        qCInfo(lcMedia) << "Media backend ready," << formats.size() << "container formats";
}

bool isBackendLoaded() { return state().backendLoaded; }

} // namespace MediaPlayback
