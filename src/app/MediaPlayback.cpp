#include "app/MediaPlayback.h"

#include "util/Log.h"

#include <QMediaFormat>

namespace {
bool &initialized()
{
    static bool done = false;
    return done;
}
} // namespace

namespace MediaPlayback {

void initialize()
{
    if (initialized())
        return;
    // Asking the backend what it decodes loads it once, so the first player opens without the
    // backend's start-up cost and a missing backend shows in the log at start-up.
    const auto formats = QMediaFormat().supportedFileFormats(QMediaFormat::Decode);
    if (formats.isEmpty())
        qCWarning(lcMedia) << "The media backend decodes no file format";
    else
        qCInfo(lcMedia) << "Media backend ready," << formats.size() << "container formats";
    initialized() = true;
}

bool isInitialized() { return initialized(); }

} // namespace MediaPlayback
