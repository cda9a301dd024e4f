#pragma once

#include "util/Failure.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A small reader for zip archives held in memory: the entries listed by the central directory,
// and the bytes of one entry, stored or deflated. Enough for the animation packages the screens
// show; archives spanning disks, ZIP64 and encrypted entries are refused with a clear text.
namespace ZipReader {

struct Entry {
    QString name;
    quint16 flags = 0;
    quint16 method = 0; // 0 stored, 8 deflated
    quint32 crc = 0;
    quint32 compressedSize = 0;
    quint32 size = 0;
    quint32 localHeaderOffset = 0;
};

// The entries in the order of the central directory (the archive's own order).
Either<QList<Entry>> entries(const QByteArray &zip);
// The uncompressed bytes of one entry, checked against its size and CRC-32.
Either<QByteArray> read(const QByteArray &zip, const Entry &entry);

} // namespace ZipReader
