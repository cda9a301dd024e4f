#include "services/database/BoxFile.h"

#include "services/database/BoxSchema.h"
#include "services/database/UnreadableBoxFile.h"
#include "util/Failure.h"
#include "util/PrivateFiles.h"
#include "util/constants/Constants.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

namespace {

// How long a write waits while another process holds the box file.
constexpr int kBusyTimeoutMs = 5000;

// Whether SQLite's last failure says the file holds no readable store at all.
bool notAStore(sqlite3 *db)
{
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// A prepared statement that finalises itself; its failures name the box and the operation.
class Statement {
public:
    Statement(const BoxFile &box, sqlite3 *db, const char *sql) : m_box(box), m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            fail();
    }
    ~Statement() { sqlite3_finalize(m_stmt); }

    Statement &bind(int index, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        if (sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            fail();
        return *this;
    }
    Statement &bind(int index, QByteArrayView blob)
    {
        // A zero-length blob must still be a blob, not NULL: give sqlite a valid pointer.
        static const char empty = 0;
        if (sqlite3_bind_blob64(m_stmt, index, blob.isEmpty() ? &empty : blob.data(), sqlite3_uint64(blob.size()),
                                SQLITE_TRANSIENT) != SQLITE_OK)
            fail();
        return *this;
    }
    // True while there is a row to read; false when the statement is done.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail();
        return false;
    }
    QString text(int column) const
    {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
    }
    QByteArray blob(int column) const
    {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return QByteArray(data, sqlite3_column_bytes(m_stmt, column));
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    // Ready to be bound and run again.
    Statement &reset()
    {
        sqlite3_reset(m_stmt);
        return *this;
    }

private:
    [[noreturn]] void fail() const
    {
        const QString text = QStringLiteral("Box \"%1\": %2").arg(m_box.name(), QString::fromUtf8(sqlite3_errmsg(m_db)));
        if (notAStore(m_db))
            throw UnreadableBoxFile(text);
        throw Failure(text);
    }

    const BoxFile &m_box;
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace

bool BoxFile::isValidName(const QString &name)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return valid.match(name).hasMatch();
}

BoxFile::BoxFile(const QString &directory, const QString &name) : m_name(name)
{
    if (!isValidName(name))
        throw Failure(QStringLiteral("\"%1\" is not a valid box name").arg(name));
    try {
        open(BoxFiles::filePath(directory, name));
        migrate();
        verify();
    } catch (...) {
        sqlite3_close_v2(m_db);
        throw;
    }
}

BoxFile::~BoxFile() { sqlite3_close_v2(m_db); }

QString BoxFiles::filePath(const QString &directory, const QString &name)
{
    return Constants::joinPath({directory, name + QStringLiteral(".box")});
}

QString BoxFiles::setAside(const QString &directory, const QString &name)
{
    const QString path = filePath(directory, name);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".unreadable-") + stamp + u'-' + QString::number(n);
    if (!QFile::rename(path, aside))
        throw Failure(QStringLiteral("Box \"%1\" cannot be set aside as %2").arg(name, aside));
    // The write-ahead log and its index belong to the file set aside, never to the fresh box.
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        if (QFileInfo::exists(path + suffix) && !QFile::rename(path + suffix, aside + suffix))
            QFile::remove(path + suffix);
    }
    return aside;
}

void BoxFile::fail(const QString &doing) const
{
    const QString text = QStringLiteral("Box \"%1\" cannot %2: %3")
                             .arg(m_name, doing, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory"));
    if (m_db && notAStore(m_db))
        throw UnreadableBoxFile(text);
    throw Failure(text);
}

void BoxFile::open(const QString &path)
{
    // The records include the pupils' sign-in tokens: a new box file is readable by its owner
    // only, and a symbolic link in its place is refused. SQLite gives its log files the
    // permissions of the box file.
    try {
        PrivateFiles::ensureFile(path);
    } catch (const Failure &failure) {
        throw Failure(QStringLiteral("Box \"%1\": %2").arg(m_name, failure.text()));
    }
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        fail(QStringLiteral("open"));
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // Write-ahead log with full sync: a commit is durable once it returns, and a killed process
    // leaves at most an uncommitted tail that the next open discards. Where the file system
    // cannot share memory for the log, the file keeps its rollback journal, which with full sync
    // is just as safe.
    Statement(*this, m_db, "PRAGMA journal_mode=WAL").step();
    Statement(*this, m_db, "PRAGMA synchronous=FULL").step();
    // A record replaced or removed (a pupil's sign-in tokens cleared at sign-out) is overwritten
    // with zeros where it lay, instead of lingering in the file's free space.
    Statement(*this, m_db, "PRAGMA secure_delete=ON").step();
}

void BoxFile::scrubLog()
{
    // The write-ahead log still holds the pages as they were before the change: copy it into the
    // file and cut it to nothing. A reader of another process may hold the log for a moment;
    // the next change scrubs it then.
    sqlite3_exec(m_db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
}

void BoxFile::migrate()
{
    // Each step runs in a transaction of its own that also sets the new version; the version is
    // read inside it, so two processes opening the same box never run a step twice.
    for (;;) {
        Statement(*this, m_db, "BEGIN IMMEDIATE").step();
        try {
            const int version = [this] {
                Statement query(*this, m_db, "PRAGMA user_version");
                return query.step() ? int(query.integer(0)) : 0;
            }();
            if (version > BoxSchema::kVersion)
                throw Failure(QStringLiteral("Box \"%1\" was written by a later release (format %2; this release "
                                             "reads up to %3)")
                                  .arg(m_name)
                                  .arg(version)
                                  .arg(BoxSchema::kVersion));
            if (version == BoxSchema::kVersion) {
                Statement(*this, m_db, "COMMIT").step();
                return;
            }
            try {
                BoxSchema::upgrade(m_db, version);
            } catch (const UnreadableBoxFile &) {
                throw;
            } catch (const Failure &failure) {
                throw Failure(QStringLiteral("Box \"%1\" cannot be brought from format %2 to the current one: %3")
                                  .arg(m_name)
                                  .arg(version)
                                  .arg(failure.text()));
            }
            Statement(*this, m_db, QStringLiteral("PRAGMA user_version = %1").arg(version + 1).toUtf8().constData())
                .step();
            Statement(*this, m_db, "COMMIT").step();
        } catch (...) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
}

void BoxFile::verify()
{
    // SQLite reads a page only when a query needs it, so damage in the middle of a file (a cut
    // file, a page overwritten) would otherwise surface as a failure of every later read of the
    // box, long after it was opened, and the box could never be set aside and started afresh.
    // The check walks every page once; boxes are small.
    QString verdict;
    try {
        Statement check(*this, m_db, "PRAGMA quick_check(1)");
        if (check.step())
            verdict = check.text(0);
        // The table itself: a file whose layout says current but that lacks it is no box either.
        Statement(*this, m_db, "SELECT key, value, seq FROM records LIMIT 0").step();
    } catch (const UnreadableBoxFile &) {
        throw;
    } catch (const Failure &failure) {
        throw UnreadableBoxFile(failure.text());
    }
    if (verdict != QLatin1String("ok"))
        throw UnreadableBoxFile(QStringLiteral("Box \"%1\": the file is damaged (%2)")
                                    .arg(m_name, verdict.replace(u'\n', QStringLiteral("; "))));
}

std::optional<QByteArray> BoxFile::value(const QString &key) const
{
    Statement query(*this, m_db, "SELECT value FROM records WHERE key = ?1");
    query.bind(1, key);
    if (!query.step())
        return std::nullopt;
    return query.blob(0);
}

void BoxFile::put(const QString &key, QByteArrayView value)
{
    // One statement is one transaction: the record is stored whole or not at all.
    Statement upsert(*this, m_db,
                     "INSERT INTO records (key, value, seq) "
                     "VALUES (?1, ?2, (SELECT IFNULL(MAX(seq), 0) + 1 FROM records)) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    const bool replacing = this->value(key).has_value();
    upsert.bind(1, key).bind(2, value).step();
    if (replacing)
        scrubLog();
}

void BoxFile::remove(const QString &key)
{
    Statement(*this, m_db, "DELETE FROM records WHERE key = ?1").bind(1, key).step();
    if (sqlite3_changes(m_db) > 0)
        scrubLog();
}

void BoxFile::remove(const QStringList &keys)
{
    if (keys.isEmpty())
        return;
    Statement(*this, m_db, "BEGIN IMMEDIATE").step();
    try {
        Statement removal(*this, m_db, "DELETE FROM records WHERE key = ?1");
        for (const QString &key : keys)
            removal.reset().bind(1, key).step();
        Statement(*this, m_db, "COMMIT").step();
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    scrubLog();
}

void BoxFile::clear()
{
    Statement(*this, m_db, "DELETE FROM records").step();
    if (sqlite3_changes(m_db) > 0)
        scrubLog();
}

QStringList BoxFile::keys() const
{
    Statement query(*this, m_db, "SELECT key FROM records ORDER BY seq");
    QStringList keys;
    while (query.step())
        keys.append(query.text(0));
    return keys;
}

QList<std::pair<QString, QByteArray>> BoxFile::entries() const
{
    Statement query(*this, m_db, "SELECT key, value FROM records ORDER BY seq");
    QList<std::pair<QString, QByteArray>> entries;
    while (query.step())
        entries.append({query.text(0), query.blob(1)});
    return entries;
}

qsizetype BoxFile::size() const
{
    Statement query(*this, m_db, "SELECT COUNT(*) FROM records");
    return query.step() ? qsizetype(query.integer(0)) : 0;
}
