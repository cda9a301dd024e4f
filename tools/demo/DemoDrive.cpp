/*
 * Builds the demo drive in a fixed order: it clears and recreates the content root, then writes
 * the data files and marker, the pictures, the documents and simulations, and finally the ffmpeg
 * clips. The marker links one run to the next, since an existing root is deleted only if its
 * marker matches. Errors raised here are exceptions that leave build() at once, with what was
 * written so far still on disk.
 */
#include "DemoDrive.h"

#include "Artwork.h"
#include "CatalogueFiles.h"
#include "Clips.h"
#include "Documents.h"
#include "DriveLayout.h"
#include "MediaPool.h"
#include "OutputFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <stdexcept>

namespace DemoDrive {

namespace {

// The marker's text is never read by the program; ours names the generator, so that a later run
// knows the folder is its own to replace.
const QByteArray markerText = "velmora demo content drive\n";

bool isOurDrive(const QDir &root)
{
    // A missing or unreadable marker counts as foreign. The content must match byte for byte, so
    // after a change to markerText, drives written with the old text are refused.
    QFile marker(root.filePath(DriveLayout::dataFolder + '/' + DriveLayout::marker));
    return marker.open(QIODevice::ReadOnly) && marker.readAll() == markerText;
}

// Makes room for a fresh content root. A content root that another tool wrote is left alone:
// replacing it would lose someone's drive.
QDir prepare(const QString &outputFolder)
{
    QDir out(outputFolder);
    if (!out.exists() && !QDir().mkpath(outputFolder))
        throw std::runtime_error("cannot create the output folder " + outputFolder.toStdString());
    QDir root(out.filePath(DriveLayout::contentRoot));
    if (root.exists()) {
        // This check must stay ahead of the recursive removal, which cannot be undone.
        if (!isOurDrive(root))
            throw std::runtime_error(root.path().toStdString()
                                     + " holds a content drive this tool did not write; choose another folder");
        if (!root.removeRecursively())
            throw std::runtime_error("cannot remove the previous demo drive at " + root.path().toStdString());
    }
    if (!out.mkpath(DriveLayout::contentRoot))
        throw std::runtime_error("cannot create " + root.path().toStdString());
    return root;
}

class Phases {
public:
    explicit Phases(QTextStream &log) : m_log(log) { m_clock.start(); }
    void done(const QString &what)
    {
        // restart() returns the time since the previous call and resets the clock, so each line
        // covers just its own step. Qt::endl flushes the line before the next step begins.
        m_log << QStringLiteral("  %1 %2 ms").arg(what, -40).arg(m_clock.restart()) << Qt::endl;
    }

private:
    QTextStream &m_log;
    QElapsedTimer m_clock;
};

} // namespace

void build(const QString &outputFolder, const QString &ffmpeg)
{
    QTextStream log(stdout);
    QElapsedTimer total;
    total.start();
    const QDir root = prepare(outputFolder);
    log << "velmora-demo: writing " << root.path() << Qt::endl;
    Phases phases(log);

    const QString data = root.filePath(DriveLayout::dataFolder);
    const auto counts = CatalogueFiles::writeAll(data);
    // Written before the pictures and clips, so that a run that fails in one of those later steps
    // leaves a root that the next run recognises and may replace.
    OutputFiles::write(root.filePath(DriveLayout::dataFolder + '/' + DriveLayout::marker), markerText);
    phases.done(QStringLiteral("data files (%1 class files, %2 items)").arg(counts.classFiles).arg(counts.items));

    const int pictures = Artwork::writeAll(root);
    phases.done(QStringLiteral("%1 pictures").arg(pictures));

    for (const auto &document : MediaPool::documents())
        OutputFiles::write(root.filePath(DriveLayout::books + '/' + document.file), Documents::render(document));
    for (const auto &page : MediaPool::simulations()) {
        // The pages are Qt resources compiled into the program, so the names MediaPool lists must
        // match the files built in under this prefix.
        QFile source(":/simulations/" + page);
        if (!source.open(QIODevice::ReadOnly))
            throw std::runtime_error("the generator lacks its simulation " + page.toStdString());
        OutputFiles::write(root.filePath(DriveLayout::simulations + '/' + page), source.readAll());
    }
    phases.done(QStringLiteral("documents and simulations"));

    for (const auto &clip : MediaPool::audioClips())
        Clips::writeAudio(ffmpeg, clip, root.filePath(DriveLayout::audioBooks + '/' + clip.file));
    phases.done(QStringLiteral("audio books"));
    for (const auto &clip : MediaPool::videoClips())
        Clips::writeVideo(ffmpeg, clip, root.filePath(clip.folder + '/' + clip.file));
    phases.done(QStringLiteral("videos"));

    const auto totals = OutputFiles::totals();
    log << QStringLiteral("velmora-demo: %1 files, %2 MB, %3 practice topics with %4 questions, in %5 s")
               .arg(totals.files)
               .arg(double(totals.bytes) / (1024 * 1024), 0, 'f', 1)
               .arg(counts.practiceTopics)
               .arg(counts.questions)
               .arg(double(total.elapsed()) / 1000, 0, 'f', 1)
        << Qt::endl;
}

} // namespace DemoDrive
