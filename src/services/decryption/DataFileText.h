#pragma once

#include "util/Failure.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

// The raw text of one data file of a content drive's tab, as the program and the publisher's
// check both read it: the whole file, up to a size no real drive reaches (class files run to tens
// of MB), so a damaged or hostile drive cannot make the program swallow gigabytes.
namespace DataFileText {

inline constexpr qint64 kMaxBytes = 256LL * 1024 * 1024;

// Opens `file` for reading; a text naming the file and what is wrong when it cannot be opened or
// is larger than kMaxBytes.
std::optional<QString> open(QFile &file);
// The file's bytes, or a text naming the file and what is wrong (cannot be opened, larger than
// kMaxBytes).
Either<QByteArray> read(const QString &path);

} // namespace DataFileText
