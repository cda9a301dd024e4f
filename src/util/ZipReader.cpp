/*
 * Parses a zip archive held in memory and unpacks single entries with zlib. entries() finds the
 * end record, follows it to the central directory and builds an Entry from each header there.
 * read() takes such an Entry with the same archive bytes, passes through the local header to the
 * data, and checks the unpacked result. Offsets taken from the archive go through fits() before
 * anything is read at them, and problems come back as error texts.
 */
#include "util/ZipReader.h"

#include <zlib.h>

#include <cstring>

namespace {

// Signatures are written as u32 reads them: the bytes 50 4B 05 06 give 0x06054b50.
constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kDirectoryHeader = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr qsizetype kEndRecordSize = 22;
constexpr qsizetype kDirectoryHeaderSize = 46;
constexpr qsizetype kLocalHeaderSize = 30;
constexpr qsizetype kMaxCommentSize = 0xFFFF;
// An animation is a few hundred kilobytes; this only stops a hostile archive from eating memory.
constexpr quint32 kMaxEntrySize = 64u * 1024 * 1024;

// Reads a little-endian number without a bounds check, so the caller must know that the bytes
// exist. The unsigned view matters: a signed char of 0xFF would widen to -1 and spoil the upper
// bits.
quint16 u16(const QByteArray &data, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData() + at);
    return quint16(p[0] | (p[1] << 8));
}

quint32 u32(const QByteArray &data, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData() + at);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

bool fits(const QByteArray &data, qsizetype at, qsizetype length)
{
    // Comparing with the space left avoids computing at + length, which could overflow. In 100
    // bytes, a length of 10 fits at 90 and 11 does not.
    return at >= 0 && length >= 0 && at <= data.size() && length <= data.size() - at;
}

std::unexpected<QString> corrupt(const QString &what)
{
    return std::unexpected(QStringLiteral("Not a readable zip archive: %1").arg(what));
}

Either<QByteArray> inflateRaw(const QByteArray &input, quint32 size)
{
    QByteArray output(qsizetype(size), Qt::Uninitialized);
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    // Negative window bits select a raw deflate stream, the form zip uses, with no zlib header or
    // trailer.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::unexpected(QStringLiteral("Unable to start decompression"));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    stream.avail_in = uInt(input.size());
    stream.next_out = reinterpret_cast<Bytef *>(output.data());
    stream.avail_out = uInt(output.size());
    // All input and the whole output buffer are supplied at once, so sound data ends in this one
    // call. Data that would expand beyond size runs out of room and does not reach Z_STREAM_END.
    const int result = inflate(&stream, Z_FINISH);
    const auto produced = stream.total_out;
    inflateEnd(&stream);
    if (result != Z_STREAM_END || produced != size)
        return corrupt(QStringLiteral("compressed data is damaged"));
    return output;
}

} // namespace

namespace ZipReader {

Either<QList<Entry>> entries(const QByteArray &zip)
{
    // The end record sits at the very end, followed only by an optional comment.
    qsizetype end = -1;
    // The comment length is a 16-bit field, so the record starts at most 22 + 65535 = 65557 bytes
    // before the end. With fewer than 22 bytes the loop never runs and end stays -1.
    const qsizetype lowest = std::max<qsizetype>(0, zip.size() - kEndRecordSize - kMaxCommentSize);
    for (qsizetype at = zip.size() - kEndRecordSize; at >= lowest; --at) {
        if (u32(zip, at) == kEndOfDirectory) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return corrupt(QStringLiteral("no end of central directory"));
    if (u16(zip, end + 4) != 0 || u16(zip, end + 6) != 0)
        return std::unexpected(QStringLiteral("Zip archives spanning several disks are not supported"));
    const quint16 count = u16(zip, end + 10);
    const quint32 directorySize = u32(zip, end + 12);
    const quint32 directoryOffset = u32(zip, end + 16);
    if (directoryOffset == 0xFFFFFFFF || count == 0xFFFF)
        return std::unexpected(QStringLiteral("ZIP64 archives are not supported"));
    // The directory has to lie inside the archive and finish before the end record begins.
    if (!fits(zip, directoryOffset, directorySize) || qsizetype(directoryOffset) + directorySize > end)
        return corrupt(QStringLiteral("central directory out of bounds"));

    QList<Entry> list;
    list.reserve(count);
    qsizetype at = directoryOffset;
    for (int i = 0; i < count; ++i) {
        if (!fits(zip, at, kDirectoryHeaderSize) || u32(zip, at) != kDirectoryHeader)
            return corrupt(QStringLiteral("bad central directory entry %1").arg(i));
        Entry entry;
        entry.flags = u16(zip, at + 8);
        entry.method = u16(zip, at + 10);
        entry.crc = u32(zip, at + 16);
        entry.compressedSize = u32(zip, at + 20);
        entry.size = u32(zip, at + 24);
        const quint16 nameLength = u16(zip, at + 28);
        const quint16 extraLength = u16(zip, at + 30);
        const quint16 commentLength = u16(zip, at + 32);
        entry.localHeaderOffset = u32(zip, at + 42);
        if (!fits(zip, at + kDirectoryHeaderSize, nameLength))
            return corrupt(QStringLiteral("entry name out of bounds"));
        const QByteArray rawName = zip.mid(at + kDirectoryHeaderSize, nameLength);
        // Bit 11 marks UTF-8 names; older tools wrote plain ASCII, which Latin-1 reads the same.
        entry.name = (entry.flags & 0x0800) ? QString::fromUtf8(rawName) : QString::fromLatin1(rawName);
        list.append(entry);
        // Three variable parts follow the fixed 46 bytes: with an 8-byte name and no extra field
        // or comment, the next header is 54 bytes on.
        at += kDirectoryHeaderSize + nameLength + extraLength + commentLength;
    }
    return list;
}

Either<QByteArray> read(const QByteArray &zip, const Entry &entry)
{
    if (entry.flags & 0x0001)
        return std::unexpected(QStringLiteral("Encrypted zip entry %1 is not supported").arg(entry.name));
    // Refused before inflateRaw allocates a buffer of the claimed size; exactly 64 MiB still
    // passes.
    if (entry.size > kMaxEntrySize || entry.compressedSize == 0xFFFFFFFF)
        return std::unexpected(QStringLiteral("Zip entry %1 is too large").arg(entry.name));
    const qsizetype header = entry.localHeaderOffset;
    if (!fits(zip, header, kLocalHeaderSize) || u32(zip, header) != kLocalHeader)
        return corrupt(QStringLiteral("bad local header for %1").arg(entry.name));
    // The local header has its own name and extra lengths, which may differ from the directory's.
    // A header at 100 with an 8-byte name and a 4-byte extra field puts the data at 142.
    const qsizetype dataStart = header + kLocalHeaderSize + u16(zip, header + 26) + u16(zip, header + 28);
    if (!fits(zip, dataStart, entry.compressedSize))
        return corrupt(QStringLiteral("data of %1 out of bounds").arg(entry.name));
    const QByteArray data = zip.mid(dataStart, entry.compressedSize);

    Either<QByteArray> bytes;
    switch (entry.method) {
    case 0:
        // Stored bytes are returned as they are, so the two sizes must agree.
        if (entry.compressedSize != entry.size)
            return corrupt(QStringLiteral("stored entry %1 has two sizes").arg(entry.name));
        bytes = data;
        break;
    case 8:
        bytes = inflateRaw(data, entry.size);
        break;
    default:
        return std::unexpected(
            QStringLiteral("Zip entry %1 uses compression method %2, which is not supported").arg(entry.name).arg(entry.method));
    }
    if (!bytes)
        return bytes;
    // Both methods meet here, since neither matching sizes nor a completed inflate proves that the
    // content is right.
    const auto crc = crc32(0L, reinterpret_cast<const Bytef *>(bytes->constData()), uInt(bytes->size()));
    if (crc != entry.crc)
        return corrupt(QStringLiteral("checksum of %1 does not match").arg(entry.name));
    return bytes;
}

} // namespace ZipReader
