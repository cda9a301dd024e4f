#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

struct sqlite3;

// One box as an SQLite database file of its own, "<name>.box" in the store directory: a table of
// (key, value, insertion order). Every write is one transaction in write-ahead-log mode with full
// sync, so a process killed at any moment leaves each record either wholly written or not at
// all, and a committed record survives a power cut. A record replaced or removed leaves no trace
// of its old value in the file or its log (they hold sign-in tokens). Every failure is a Failure
// naming the box.
class BoxFile {
public:
    // Opens or creates the box file and brings its layout to the current version.
    BoxFile(const QString &directory, const QString &name);
    ~BoxFile();
    BoxFile(const BoxFile &) = delete;
    BoxFile &operator=(const BoxFile &) = delete;

    const QString &name() const { return m_name; }

    std::optional<QByteArray> value(const QString &key) const;
    // Stores under key; a replaced key keeps its place in the order.
    void put(const QString &key, QByteArrayView value);
    void remove(const QString &key);
    // All of them in one transaction: all are gone or, on a failure, none.
    void remove(const QStringList &keys);
    void clear();
    // In insertion order.
    QStringList keys() const;
    QList<std::pair<QString, QByteArray>> entries() const;
    qsizetype size() const;

    // Box names become file names: letters, digits, "_" and "-" only.
    static bool isValidName(const QString &name);

private:
    void open(const QString &path);
    void migrate();
    // After a record was replaced or removed: nothing of it as it was stays in the write-ahead
    // log (a new record leaves nothing behind, so adding one needs no scrub).
    void scrubLog();
    // Fails with UnreadableBoxFile when the file's pages or its table are damaged.
    void verify();
    [[noreturn]] void fail(const QString &doing) const;

    QString m_name;
    sqlite3 *m_db = nullptr;
};
