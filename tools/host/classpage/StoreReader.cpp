#include "StoreReader.h"

#include "util/Failure.h"

#include <QFileInfo>

namespace ClassPage {

StoreReader::StoreReader(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return;
    // Opened for reading and writing yet never written: a read-only connection could not take
    // part in the writer's WAL (it needs the shared-memory index beside the file).
    if (sqlite3_open_v2(QFileInfo(path).absoluteFilePath().toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw Failure(QStringLiteral("The report store %1 cannot be opened: %2").arg(path, error));
    }
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_exec(m_db, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
}

bool StoreReader::hasTable(const char *name) const
{
    return query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {QString::fromLatin1(name)}).step();
}

StoreReader::~StoreReader() { sqlite3_close_v2(m_db); }

StoreReader::Query StoreReader::query(const char *sql, const std::vector<QVariant> &values) const
{
    Query statement(m_db, sql);
    int index = 1;
    for (const QVariant &value : values)
        statement.bind(index++, value);
    return statement;
}

StoreReader::Query StoreReader::query(const QString &sql, const std::vector<QVariant> &values) const
{
    return query(sql.toUtf8().constData(), values);
}

} // namespace ClassPage
