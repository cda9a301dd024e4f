/*
 * Writes files and keeps the running count of files and bytes. Data and pictures both end in
 * write, which adds to the tally only after the file is complete; files made by another program
 * are added through account. Failures leave as std::runtime_error.
 */
#include "OutputFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

#include <stdexcept>

namespace OutputFiles {

namespace {
Totals tally;
}

void makeParent(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create the folder " + folder.toStdString());
}

void write(const QString &path, const QByteArray &bytes)
{
    makeParent(path);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure at one of
    // these three steps does not leave a half-written file under the final name.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
    tally.files += 1;
    tally.bytes += bytes.size();
}

void writePng(const QString &path, const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", 50))
        throw std::runtime_error("cannot encode the picture " + path.toStdString());
    write(path, png);
}

void account(const QString &path)
{
    const QFileInfo info(path);
    // An empty file counts as a failed encode.
    if (!info.isFile() || info.size() == 0)
        throw std::runtime_error("the encoder left no file at " + path.toStdString());
    tally.files += 1;
    tally.bytes += info.size();
}

Totals totals() { return tally; }

} // namespace OutputFiles
