#pragma once

#include "services/database/BoxFile.h"
#include "services/database/RecordCodec.h"
#include "util/Failure.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// What the store keeps of an open box, whatever its record type.
class OpenBox {
public:
    virtual ~OpenBox() = default;
    virtual int typeId() const = 0;
};

// A box of records of type T. Reads are strict: a stored record that does not decode as a T
// fails with a text naming the box and the key.
template <class T>
class Box final : public OpenBox {
public:
    Box(const QString &directory, const QString &name) : m_file(directory, name) {}

    int typeId() const override { return RecordAdapter<T>::typeId; }
    const QString &name() const { return m_file.name(); }

    std::optional<T> get(const QString &key) const
    {
        const auto stored = m_file.value(key);
        if (!stored)
            return std::nullopt;
        return decode(key, *stored);
    }
    // Stores under key, replacing a record with that key (which keeps its place in the order).
    void put(const QString &key, const T &value) { m_file.put(key, encodeRecord(value)); }
    void remove(const QString &key) { m_file.remove(key); }
    void remove(const QStringList &keys) { m_file.remove(keys); }
    void clear() { m_file.clear(); }

    // Keys, records and key/record pairs in insertion order.
    QStringList keys() const { return m_file.keys(); }
    QList<T> values() const
    {
        QList<T> values;
        for (const auto &[key, stored] : m_file.entries())
            values.append(decode(key, stored));
        return values;
    }
    QList<std::pair<QString, T>> entries() const
    {
        QList<std::pair<QString, T>> entries;
        for (const auto &[key, stored] : m_file.entries())
            entries.append({key, decode(key, stored)});
        return entries;
    }
    qsizetype size() const { return m_file.size(); }
    bool isEmpty() const { return size() == 0; }

private:
    T decode(const QString &key, const QByteArray &stored) const
    {
        try {
            return decodeRecord<T>(stored);
        } catch (const Failure &failure) {
            throw Failure(QStringLiteral("Box \"%1\", key \"%2\": %3").arg(name(), key, failure.text()));
        }
    }

    BoxFile m_file;
};
