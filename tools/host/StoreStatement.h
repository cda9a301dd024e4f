#pragma once

#include "util/Failure.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A failure of the host's report store, with SQLite's primary result code: it tells a damaged
// file (set aside) and a full disk (507) from the rest.
class StoreFailure : public Failure {
public:
    // The connection's last error, while doing `doing`.
    StoreFailure(sqlite3 *db, const char *doing);
    StoreFailure(const QString &text, int code);
    int code;
    bool damaged() const;
    bool full() const;
};

// A prepared statement of the host's report store, finalised when it goes. The relay binds and
// reads UTF-8 (bodies go out as they came), the class page QStrings. A statement of no
// connection (a store that does not exist yet) has no rows. Failures throw StoreFailure.
class StoreStatement {
public:
    StoreStatement(sqlite3 *db, const char *sql);
    ~StoreStatement();
    StoreStatement(StoreStatement &&other) noexcept;
    StoreStatement(const StoreStatement &) = delete;
    StoreStatement &operator=(const StoreStatement &) = delete;

    StoreStatement &bind(int index, std::string_view text);
    StoreStatement &bind(int index, const QString &text);
    StoreStatement &bind(int index, long long value);
    StoreStatement &bind(int index, const std::optional<long long> &value); // null when empty
    // A text, a whole number, or null for an invalid QVariant.
    StoreStatement &bind(int index, const QVariant &value);
    // Runs to the next row: true while there is one.
    bool step();
    // Ready to run again, with no values bound.
    void reset();

    std::string utf8(int column) const;
    QString text(int column) const;
    long long integer(int column) const;
    bool isNull(int column) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// Runs SQL without rows (PRAGMAs, BEGIN, COMMIT); throws StoreFailure.
void storeExec(sqlite3 *db, const char *sql);
