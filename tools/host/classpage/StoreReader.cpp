#include "StoreReader.h"

#include "util/Failure.h"

#include <QFileInfo>

namespace ClassPage {

namespace {

[[noreturn]] void fail(sqlite3 *db, const char *doing)
{
    throw Failure(QStringLiteral("The report store: %1: %2").arg(QLatin1String(doing), QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace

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
    Query tables(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {QString::fromLatin1(name)});
    return tables.next();
}

StoreReader::~StoreReader() { sqlite3_close_v2(m_db); }

StoreReader::Query StoreReader::query(const QString &sql, const std::vector<QVariant> &values) const
{
    const QByteArray utf8 = sql.toUtf8();
    return Query(m_db, utf8.constData(), values);
}

StoreReader::Query::Query(sqlite3 *db, const char *sql, const std::vector<QVariant> &values) : m_db(db)
{
    if (!db)
        return;
    if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
        fail(db, "a query");
    int index = 1;
    for (const QVariant &value : values) {
        int rc;
        if (!value.isValid()) {
            rc = sqlite3_bind_null(m_statement, index);
        } else if (value.typeId() == QMetaType::QString) {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_int64(m_statement, index, value.toLongLong());
        }
        if (rc != SQLITE_OK)
            fail(db, "binding a value");
        ++index;
    }
}

StoreReader::Query::~Query() { sqlite3_finalize(m_statement); }

bool StoreReader::Query::next()
{
    if (!m_statement)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail(m_db, "reading");
    return false;
}

QString StoreReader::Query::text(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column));
}

qint64 StoreReader::Query::number(int column) const { return sqlite3_column_int64(m_statement, column); }

bool StoreReader::Query::isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

} // namespace ClassPage
