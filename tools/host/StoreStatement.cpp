/*
 * Wraps SQLite's prepared statements so that failed calls surface as StoreFailure. A statement is
 * prepared on construction, bound, stepped row by row and read by column; reset makes it ready for
 * another round. The binds return the statement, so calls can be chained.
 */
#include "StoreStatement.h"

#include <sqlite3.h>

#include <utility>

// SQLite's message and code describe the connection's latest call, so this must be built before
// another one. The mask reduces an extended code to its primary one, as 267 to 11
// (SQLITE_CORRUPT), which damaged() and full() compare with.
StoreFailure::StoreFailure(sqlite3 *db, const char *doing)
    : Failure(QStringLiteral("report store: %1: %2").arg(QLatin1String(doing), QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"))),
      code(db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM)
{
}

StoreFailure::StoreFailure(const QString &text, int code) : Failure(QStringLiteral("report store: ") + text), code(code) {}

bool StoreFailure::damaged() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

bool StoreFailure::full() const { return code == SQLITE_FULL; }

void storeExec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw StoreFailure(db, sql);
}

StoreStatement::StoreStatement(sqlite3 *db, const char *sql) : m_db(db)
{
    if (db && sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
        throw StoreFailure(db, sql);
}

// The source is left with null, so only one of the two finalizes the statement.
StoreStatement::StoreStatement(StoreStatement &&other) noexcept : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)) {}

StoreStatement::~StoreStatement() { sqlite3_finalize(m_stmt); }

StoreStatement &StoreStatement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text; the QString overload's buffer is gone before
    // step() runs.
    if (m_stmt && sqlite3_bind_text(m_stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        throw StoreFailure(m_db, "binding a value");
    return *this;
}

StoreStatement &StoreStatement::bind(int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return bind(index, std::string_view(utf8.constData(), size_t(utf8.size())));
}

StoreStatement &StoreStatement::bind(int index, long long value)
{
    if (m_stmt && sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        throw StoreFailure(m_db, "binding a value");
    return *this;
}

StoreStatement &StoreStatement::bind(int index, const std::optional<long long> &value)
{
    if (value)
        return bind(index, *value);
    if (m_stmt && sqlite3_bind_null(m_stmt, index) != SQLITE_OK)
        throw StoreFailure(m_db, "binding a value");
    return *this;
}

// An invalid variant binds NULL; whatever is not a string goes through toLongLong, which gives 0
// for what it cannot convert.
StoreStatement &StoreStatement::bind(int index, const QVariant &value)
{
    if (!value.isValid())
        return bind(index, std::optional<long long>());
    if (value.typeId() == QMetaType::QString)
        return bind(index, value.toString());
    return bind(index, value.toLongLong());
}

bool StoreStatement::step()
{
    if (!m_stmt)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Anything but a row or the end throws, including a lock still held after the busy timeout.
    if (rc != SQLITE_DONE)
        throw StoreFailure(m_db, sqlite3_sql(m_stmt));
    return false;
}

void StoreStatement::reset()
{
    // The result repeats the last step's error, which step() has thrown already. Resetting keeps
    // the bound values, hence the separate clearing.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

std::string StoreStatement::utf8(int column) const
{
    // The text is fetched before its size, so the byte count is that of the UTF-8 form.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return data ? std::string(data, size_t(sqlite3_column_bytes(m_stmt, column))) : std::string();
}

QString StoreStatement::text(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
}

long long StoreStatement::integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

// Tells NULL from the empty text or 0 the other readers give for it; ask before reading the column
// as text, since a conversion leaves the type undefined.
bool StoreStatement::isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
