#pragma once

#include <QString>
#include <QVariant>

#include "StoreStatement.h"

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

    using Query = StoreStatement;
    // A query with its values bound in order (see StoreStatement::bind for a QVariant).
    Query query(const char *sql, const std::vector<QVariant> &values = {}) const;
    Query query(const QString &sql, const std::vector<QVariant> &values = {}) const;
    // The connection, none when the store does not exist yet.
    sqlite3 *connection() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

} // namespace ClassPage
