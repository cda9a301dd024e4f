// velmora-demo: writes a small but complete plain content drive for demonstrations and tests.
//
//   velmora-demo <plain-output-folder> [--ffmpeg <program>]

#include "Artwork.h"
#include "DemoDrive.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QHashSeed>
#include <QStandardPaths>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    // Drawing needs a GUI application but never a screen; the build runs this on machines without one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Documents carry their time zone in their date stamps, and the PDF writer lists its fonts in
    // hash order: one zone and a fixed hash seed keep runs identical.
    qputenv("TZ", "UTC");
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a plain demo content drive (data files as plain JSON, marker, media) into a folder."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The plain output folder."));
    const QCommandLineOption ffmpegOption(QStringLiteral("ffmpeg"), QStringLiteral("The ffmpeg program to encode with."),
                                          QStringLiteral("program"), QStringLiteral("ffmpeg"));
    parser.addOption(ffmpegOption);
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        std::fputs("velmora-demo: name exactly one output folder (see --help)\n", stderr);
        return 2;
    }

    QString ffmpeg = parser.value(ffmpegOption);
    if (!ffmpeg.contains('/'))
        ffmpeg = QStandardPaths::findExecutable(ffmpeg);
    if (ffmpeg.isEmpty()) {
        std::fputs("velmora-demo: ffmpeg was not found; install it (scripts/setup) or pass --ffmpeg\n", stderr);
        return 2;
    }

    try {
        Artwork::loadFonts();
        DemoDrive::build(parser.positionalArguments().constFirst(), ffmpeg);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "velmora-demo: %s\n", error.what());
        return 1;
    }
    return 0;
}
