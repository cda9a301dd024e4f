#pragma once

#include "util/Failure.h"

#include <QString>

// The box file on disk holds no readable store (not an SQLite database, or a damaged one); thrown
// by BoxFile, whose other failures are plain Failures. The store sets such a file aside and starts
// the box afresh (Database, Quarantine.h).
class UnreadableBoxFile : public Failure {
public:
    using Failure::Failure;
};

namespace BoxFiles {

// The file of a box: "<directory>/<name>.box".
QString filePath(const QString &directory, const QString &name);
// Moves the box file (and SQLite's log files beside it) aside to
// "<name>.box.unreadable-<yyyyMMdd-hhmmss>" so a fresh box can start in its place; returns the
// new path. Fails with a text when the file cannot be moved.
QString setAside(const QString &directory, const QString &name);

} // namespace BoxFiles
