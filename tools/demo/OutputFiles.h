#pragma once

#include <QByteArray>
#include <QString>

class QImage;

// Every file the generator writes goes through here: folders are created on the way, a failed
// write stops the run with the path in the message, and the totals feed the closing summary.
namespace OutputFiles {

void write(const QString &path, const QByteArray &bytes);
void writePng(const QString &path, const QImage &image);
// Counts a file that another program (the encoder) wrote.
void account(const QString &path);
// Creates the folder that will hold path.
void makeParent(const QString &path);

struct Totals {
    int files = 0;
    qint64 bytes = 0;
};
Totals totals();

} // namespace OutputFiles
