#include "services/database/BoxSchema.h"

#include "util/Failure.h"

#include <sqlite3.h>

namespace {
void exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Failure(QString::fromUtf8(sqlite3_errmsg(db)));
}
} // namespace

namespace BoxSchema {

void upgrade(sqlite3 *db, int from)
{
    switch (from) {
    case 0:
        // seq is the insertion order in which a box lists its records; replacing a record keeps
        // its seq, so a changed record keeps its place.
        exec(db, "CREATE TABLE records (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL, "
                 "seq INTEGER NOT NULL)");
        exec(db, "CREATE INDEX records_by_seq ON records (seq)");
        return;
    }
    throw Failure(QStringLiteral("No upgrade from box format %1").arg(from));
}

} // namespace BoxSchema
