#pragma once

#include "services/database/ValueCodec.h"
#include "util/Failure.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <utility>
#include <vector>

// The numbered-field form of a stored record: its type id, its field count, then the number and
// the value of each field in ascending field-number order.
//
// Each stored record type has one adapter, a specialisation of RecordAdapter holding its type id,
// its name and how its fields are written and read by number:
//   static constexpr int typeId; static constexpr const char *typeName;
//   static void write(RecordWriter &, const T &); static T read(const RecordReader &);
template <class T>
struct RecordAdapter;

class RecordWriter {
public:
    explicit RecordWriter(int typeId);

    // Fields are written in ascending field-number order, each number once.
    void text(int number, const QString &value);
    void integer(int number, qint64 value);
    void real(int number, double value);
    void flag(int number, bool value);
    void map(int number, const boost::json::object &value);
    template <class U>
    void records(int number, const QList<U> &values);

    // The whole record: type id, field count, fields.
    QByteArray finish() const;

private:
    void field(int number);

    int m_typeId;
    int m_count = 0;
    int m_lastNumber = 0;
    ValueCodec::Encoder m_fields;
};

// Reads one record: checks its type id and indexes its fields by number on construction, then
// hands out each field with its type checked. Reading is strict: a field that is missing or holds
// another type of value fails with a text naming the record type and the field number.
class RecordReader {
public:
    // Reads from the decoder's position to the end of the record.
    RecordReader(ValueCodec::Decoder &decoder, int typeId, const char *typeName);

    QString text(int number) const;
    qint64 integer(int number) const;
    double real(int number) const;
    bool flag(int number) const;
    boost::json::object map(int number) const;
    template <class U>
    QList<U> records(int number) const;

private:
    // A decoder positioned on the field's value; fails when the record has no such field.
    ValueCodec::Decoder at(int number) const;
    // Runs a read of one field and names the record and the field in its failure.
    template <class F>
    auto read(int number, F &&readValue) const;
    [[noreturn]] void fail(int number, const QString &what) const;

    QByteArrayView m_bytes;
    const char *m_typeName;
    std::vector<std::pair<int, qsizetype>> m_fields; // field number, offset of its value
};

// A record in its stored form.
template <class T>
QByteArray encodeRecord(const T &value)
{
    RecordWriter writer(RecordAdapter<T>::typeId);
    RecordAdapter<T>::write(writer, value);
    return writer.finish();
}

// A record from its stored form; fails when the bytes hold another record type, a damaged record
// or anything after the record.
template <class T>
T decodeRecord(QByteArrayView bytes)
{
    ValueCodec::Decoder decoder(bytes);
    const RecordReader reader(decoder, RecordAdapter<T>::typeId, RecordAdapter<T>::typeName);
    if (!decoder.atEnd())
        ValueCodec::damaged(QStringLiteral("bytes follow the end of the record"));
    return RecordAdapter<T>::read(reader);
}

template <class U>
void RecordWriter::records(int number, const QList<U> &values)
{
    field(number);
    m_fields.tag(ValueCodec::Tag::List);
    m_fields.count(quint64(values.size()));
    for (const U &value : values) {
        m_fields.tag(ValueCodec::Tag::Record);
        m_fields.raw(encodeRecord(value));
    }
}

template <class F>
auto RecordReader::read(int number, F &&readValue) const
{
    ValueCodec::Decoder decoder = at(number);
    try {
        return readValue(decoder);
    } catch (const Failure &failure) {
        fail(number, failure.text());
    }
}

template <class U>
QList<U> RecordReader::records(int number) const
{
    return read(number, [](ValueCodec::Decoder &decoder) {
        decoder.expect(ValueCodec::Tag::List);
        QList<U> values;
        for (quint64 i = 0, n = decoder.count(); i < n; ++i) {
            decoder.expect(ValueCodec::Tag::Record);
            const RecordReader nested(decoder, RecordAdapter<U>::typeId, RecordAdapter<U>::typeName);
            values.append(RecordAdapter<U>::read(nested));
        }
        return values;
    });
}
