/*
 * Fills a SQLite usage table from a list of records, using the SQLite C interface directly.
 * writeUsage() opens or creates the store, prepares one insert statement and runs it once per
 * record inside a single transaction. Results passed to check() become exceptions that carry
 * SQLite's own message.
 */
#include "UsageStore.h"

#include "RelaySchema.h"

#include <QDateTime>

#include <sqlite3.h>

#include <stdexcept>

namespace {

// A step reports success as DONE or ROW rather than OK, so all three pass.
void check(sqlite3 *db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

} // namespace

void writeUsage(const QString &path, const std::vector<UsageRecord> &records)
{
    sqlite3 *db = nullptr;
    check(db, sqlite3_open(path.toUtf8().constData(), &db));
    // The journal mode has to be set before BEGIN, as SQLite cannot switch to WAL inside a
    // transaction.
    check(db, sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr));
    check(db, sqlite3_exec(db, RelaySchema::kCreate, nullptr, nullptr, nullptr));
    check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr));
    sqlite3_stmt *insert = nullptr;
    check(db, sqlite3_prepare_v2(db,
                                 "INSERT OR IGNORE INTO usage (record, app_id, user_id, username, class, board, language, subject_id, "
                                 "subject_name, category_id, content_type, content_id, content_name, topic_id, topic_name, time_ms, "
                                 "mastery, pages_read, total_pages, at_ms, received_ms) "
                                 "VALUES (?, ?, ?, ?, ?, 'cbse', 'en', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                 -1, &insert, nullptr));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const UsageRecord &record : records) {
        // These 13 texts follow the column order of the insert, where board and language are
        // constants. The content id appears twice because it also fills topic_id. The first text
        // is built from the app id and time: app "A" at 1000 gives "NGO1/A_75S1000".
        const QStringList texts{QStringLiteral("NGO1/%1_75S%2").arg(record.appId).arg(record.atMs), record.appId, record.userId,
                                record.username, record.className, record.subjectId, record.subjectName, record.categoryId,
                                record.contentType, record.contentId, record.contentName, record.contentId, record.topicName};
        int index = 1;
        for (const QString &text : texts) {
            const QByteArray utf8 = text.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone before the
            // statement runs.
            sqlite3_bind_text(insert, index++, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        sqlite3_bind_int64(insert, index++, record.timeMs);
        // An absent value is stored as NULL, which keeps it distinct from a real 0.
        for (const auto &number : {record.mastery, record.pagesRead, record.totalPages}) {
            if (number)
                sqlite3_bind_int64(insert, index++, *number);
            else
                sqlite3_bind_null(insert, index++);
        }
        sqlite3_bind_int64(insert, index++, record.atMs);
        sqlite3_bind_int64(insert, index++, now);
        check(db, sqlite3_step(insert));
        // Makes the statement ready to run again; old bindings would survive this, but each pass
        // binds every parameter anew.
        sqlite3_reset(insert);
    }
    // The statement goes first, because sqlite3_close() refuses a connection that still has one.
    sqlite3_finalize(insert);
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_close(db);
}
