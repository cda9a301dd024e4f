#pragma once

#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include <vector>

// A connection of the class page to the host's report store. The relay writes the store; the page
// only reads it: the connection is opened without creating anything and set to query only, so a
// fault of the page can never change a record. A store that does not exist yet reads as empty.
namespace ClassPage {

class StoreReader {
public:
    // Fails with a Failure when the file exists but cannot be opened.
    explicit StoreReader(const QString &path);
    ~StoreReader();
    StoreReader(const StoreReader &) = delete;
    StoreReader &operator=(const StoreReader &) = delete;

    // Whether the store has the table (the relay creates its tables when it first starts).
    bool hasTable(const char *name) const;

    class Query {
    public:
        // Binds the values in order (texts, whole numbers, or null for an invalid QVariant).
        Query(sqlite3 *db, const char *sql, const std::vector<QVariant> &values);
        ~Query();
        Query(const Query &) = delete;
        Query &operator=(const Query &) = delete;
        bool next();
        QString text(int column) const;
        qint64 number(int column) const;
        bool isNull(int column) const;

    private:
        sqlite3 *m_db;
        sqlite3_stmt *m_statement = nullptr;
    };
    Query query(const char *sql, const std::vector<QVariant> &values = {}) const { return Query(m_db, sql, values); }
    Query query(const QString &sql, const std::vector<QVariant> &values = {}) const;

private:
    sqlite3 *m_db = nullptr;
};

} // namespace ClassPage
