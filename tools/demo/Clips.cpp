/*
 * Makes the short video and audio clips by generating raw frames and samples and piping them into
 * an ffmpeg process. Both writers compute their sound with synthesize and leave the process
 * handling to runEncoder, which calls back for the input once ffmpeg is running. Video has two
 * inputs, so its sound goes through a temporary file while the frames use the pipe. Pictures and
 * tunes depend just on the clip's fields, and failures are reported as std::runtime_error.
 */
#include "Clips.h"

#include "Artwork.h"
#include "OutputFiles.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryFile>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace Clips {

namespace {

// Width and height have to stay even, because the yuv420p output stores colour at half the
// resolution in both directions. The positions in drawFrame are partly fixed numbers made for this
// size.
constexpr int frameWidth = 640;
constexpr int frameHeight = 360;
constexpr int framesPerSecond = 24;
constexpr int sampleRate = 44100;

// Flags that keep ffmpeg's output identical from run to run: no encoder version or time in the
// container, and a single encoding thread (x264's threads split the work nondeterministically).
const QStringList bitExact{"-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact",
                           "-flags:a",      "+bitexact", "-threads", "1"};

// A small linear congruential generator: the same tune for the same seed on every machine.
class Tune {
public:
    // Unsigned arithmetic wraps at 32 bits by definition, which the generator relies on.
    explicit Tune(int seed) : m_state(quint32(seed) * 2654435761u + 1u) {}
    // Returns a value from 0 to bound - 1; bound has to be positive. The lowest eight bits are
    // dropped because they repeat after short periods in a generator of this type.
    int next(int bound)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return int((m_state >> 8) % quint32(bound));
    }

private:
    quint32 m_state;
};

// Mono 16-bit samples: a melody on a pentatonic scale over a quiet drone on its root.
QByteArray synthesize(int seconds, int seed, double loudness)
{
    // Steps in semitones above the root; 12 is one octave up. The call next(8) below has to match
    // the number of entries.
    static const double scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    Tune tune(seed);
    // Raises 196 Hz by 0 to 4 semitones, so the root lies between 196 and about 247 Hz. The tune
    // depends on the order of the draws: root, note length, then one per note.
    const double root = 196.0 * std::pow(2.0, tune.next(5) / 12.0);
    const double noteSeconds = 0.32 + 0.04 * tune.next(4);
    const int total = seconds * sampleRate;
    // Two bytes per sample, left uninitialised because the loop below writes every one of them.
    QByteArray pcm(total * 2, Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(pcm.data());
    double frequency = root;
    int noteStart = 0;
    const int noteLength = int(noteSeconds * sampleRate);
    for (int i = 0; i < total; ++i) {
        // The test for i == 0 draws the first note at once; without it the tune would hold the
        // root until one note length had passed.
        if (i - noteStart >= noteLength || i == 0) {
            noteStart = i;
            frequency = root * std::pow(2.0, scale[tune.next(8)] / 12.0);
        }
        const double t = double(i) / sampleRate;
        const double inNote = double(i - noteStart) / sampleRate;
        // Rises in a straight line over 1/80 second and decays at the same time, so a note of 0.32
        // seconds ends at about a fifth of its strength.
        const double envelope = std::min(1.0, inNote * 80.0) * std::exp(-inNote * 5.0);
        const double melody = envelope * (std::sin(2 * M_PI * frequency * t) + 0.3 * std::sin(4 * M_PI * frequency * t));
        const double drone = 0.15 * std::sin(2 * M_PI * root / 2 * t);
        // Each end fades over half a second: t = 0.25 gives 0.5, and from t = 0.5 on the factor is
        // 1.
        const double fade = std::min({1.0, t * 2.0, (seconds - t) * 2.0}); // no click at either end
        const double sample = loudness * fade * (0.6 * melody + drone);
        // Clamping comes before the conversion, since a value outside the range of qint16 would
        // not convert properly. Full scale is 32000, a little below the limit of 32767.
        out[i] = qint16(std::clamp(sample, -1.0, 1.0) * 32000);
    }
    return pcm;
}

// Runs ffmpeg, hands it input through its standard input, and fails with its own message.
void runEncoder(const QString &ffmpeg, const QStringList &arguments, const std::function<void(QProcess &)> &feed,
                const QString &output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // The flag -y overwrites an existing file without asking, and -nostdin keeps ffmpeg from
    // taking the piped data for keyboard commands.
    process.start(ffmpeg, QStringList{"-hide_banner", "-loglevel", "error", "-nostdin", "-y"} + arguments);
    if (!process.waitForStarted(-1))
        throw std::runtime_error("cannot start ffmpeg (" + ffmpeg.toStdString() + "): "
                                 + process.errorString().toStdString());
    feed(process);
    // Closing the channel tells ffmpeg that the input has ended. Without it ffmpeg would go on
    // waiting for data, and the wait below has no time limit.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("ffmpeg failed on " + output.toStdString() + ": "
                                 + process.readAllStandardError().trimmed().toStdString());
    // Reached just after a successful run, so a failed output is not accounted for.
    OutputFiles::account(output);
}

// QProcess::write only queues the data. Waiting until the queue is empty keeps memory at about one
// frame, where a whole clip of raw frames would otherwise pile up.
void send(QProcess &process, const char *data, qint64 size)
{
    if (process.write(data, size) != size)
        throw std::runtime_error("ffmpeg stopped reading its input: " + process.errorString().toStdString());
    while (process.bytesToWrite() > 0)
        if (!process.waitForBytesWritten(-1))
            throw std::runtime_error("ffmpeg stopped reading its input: " + process.errorString().toStdString());
}

// One frame of the lesson slide at time t (seconds) of a clip lasting `seconds`.
void drawFrame(QImage &frame, const MediaPool::VideoClip &clip, double t)
{
    // The image is reused from frame to frame; the background covers all of it, so nothing of the
    // previous frame remains. The painter ends with this function, before the caller reads the
    // pixels.
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient background(0, 0, frameWidth, frameHeight);
    background.setColorAt(0, clip.theme.lighter(115));
    background.setColorAt(1, clip.theme.darker(130));
    p.fillRect(frame.rect(), background);

    p.setPen(Qt::white);
    p.setFont(Artwork::font(44, true, clip.title));
    p.drawText(QRectF(40, 34, frameWidth - 80, 70), Qt::AlignLeft | Qt::AlignVCenter, clip.title);
    p.setFont(Artwork::font(22, false, clip.caption));
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(QRectF(40, 100, frameWidth - 80, 36), Qt::AlignLeft | Qt::AlignVCenter, clip.caption);

    // The stage: a light strip where the shape moves.
    const QRectF stage(40, 160, frameWidth - 80, 150);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(stage, 18, 18);
    // Runs from 0 to just under 1, as the last frame starts one frame before the end. The clip
    // length must not be zero.
    const double progress = t / clip.seconds;
    // The cosine takes x from 80 to 560 at half time and back to 80, slowing down at both ends.
    const double x = stage.left() + 40 + (stage.width() - 80) * (0.5 - 0.5 * std::cos(progress * 2 * M_PI));
    p.setBrush(QColor(0xFFC107));
    switch (clip.seed % 3) {
    case 0: { // a ball bouncing along the stage
        // The absolute sine over two full periods gives four bounces, with the centre moving
        // between y = 280 and y = 190.
        const double y = stage.bottom() - 30 - 90 * std::abs(std::sin(progress * 4 * M_PI));
        p.drawEllipse(QPointF(x, y), 24, 24);
        break;
    }
    case 1: // a square rolling across
        p.save();
        p.translate(x, stage.center().y());
        p.rotate(progress * 720);
        p.drawRect(QRectF(-26, -26, 52, 52));
        p.restore();
        break;
    default: { // a triangle circling the middle
        const QPointF centre = stage.center() + QPointF(60 * std::cos(progress * 4 * M_PI), 40 * std::sin(progress * 4 * M_PI));
        p.drawPolygon(QPolygonF{centre + QPointF(0, -30), centre + QPointF(28, 20), centre + QPointF(-28, 20)});
        break;
    }
    }
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRoundedRect(QRectF(40, 330, frameWidth - 80, 8), 4, 4);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(40, 330, (frameWidth - 80) * progress, 8), 4, 4);
}

} // namespace

void writeVideo(const QString &ffmpeg, const MediaPool::VideoClip &clip, const QString &path)
{
    OutputFiles::makeParent(path);
    // The file is deleted when this object is destroyed, so it has to live until runEncoder
    // returns. It is flushed because ffmpeg opens it by name and would miss bytes still in the
    // buffer.
    QTemporaryFile sound;
    if (!sound.open() || sound.write(synthesize(clip.seconds, clip.seed, 0.35)) < 0 || !sound.flush())
        throw std::runtime_error("cannot write the sound of " + clip.file.toStdString());
    // Options before an -i describe that input, those after the last one the output; hence the two
    // -pix_fmt entries. The frames are input 0 and the sound is input 1, as the -map entries
    // expect. A key frame at least every 48 frames means every two seconds.
    const QStringList arguments = QStringList{
        "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", QStringLiteral("%1x%2").arg(frameWidth).arg(frameHeight),
        "-r", QString::number(framesPerSecond), "-i", "pipe:0",
        "-f", "s16le", "-ar", QString::number(sampleRate), "-ac", "1", "-i", sound.fileName(),
        "-map", "0:v", "-map", "1:a",
        "-c:v", "libx264", "-preset", "veryfast", "-crf", "30", "-pix_fmt", "yuv420p", "-g", "48",
        "-c:a", "aac", "-b:a", "64k", "-shortest", "-movflags", "+faststart"} + bitExact + QStringList{path};
    runEncoder(ffmpeg, arguments, [&](QProcess &process) {
        // RGB888 has the byte order that rgb24 announces to ffmpeg; the two have to change
        // together. A frame is 640 * 360 * 3 = 691200 bytes.
        QImage frame(frameWidth, frameHeight, QImage::Format_RGB888);
        QByteArray packed;
        const int frames = clip.seconds * framesPerSecond;
        for (int i = 0; i < frames; ++i) {
            drawFrame(frame, clip, double(i) / framesPerSecond);
            packed.clear();
            for (int y = 0; y < frameHeight; ++y) // rows may be padded in memory; ffmpeg wants them packed
                packed.append(reinterpret_cast<const char *>(frame.constScanLine(y)), frameWidth * 3);
            send(process, packed.constData(), packed.size());
        }
    }, path);
}

// There is a single input, so the samples go through the pipe and no temporary file is needed.
void writeAudio(const QString &ffmpeg, const MediaPool::AudioClip &clip, const QString &path)
{
    OutputFiles::makeParent(path);
    const QByteArray pcm = synthesize(clip.seconds, clip.seed, 0.5);
    const QStringList arguments = QStringList{
        "-f", "s16le", "-ar", QString::number(sampleRate), "-ac", "1", "-i", "pipe:0",
        "-c:a", "aac", "-b:a", "64k", "-movflags", "+faststart"} + bitExact + QStringList{path};
    runEncoder(ffmpeg, arguments, [&](QProcess &process) { send(process, pcm.constData(), pcm.size()); }, path);
}

} // namespace Clips
