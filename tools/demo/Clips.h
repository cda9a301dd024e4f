#pragma once

#include "MediaPool.h"

#include <QString>

// The drive's video and audio clips: frames drawn with QPainter and sound synthesised here, both
// piped into ffmpeg with settings that give the same bytes on every run (one thread, bit-exact
// flags, no time stamps in the container).
namespace Clips {

// Writes a 640×360 H.264 video with AAC sound: a titled lesson slide with a moving shape.
void writeVideo(const QString &ffmpeg, const MediaPool::VideoClip &clip, const QString &path);
// Writes an AAC audio book clip: a gentle melody over a soft drone.
void writeAudio(const QString &ffmpeg, const MediaPool::AudioClip &clip, const QString &path);

} // namespace Clips
