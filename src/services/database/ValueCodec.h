#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <boost/json/value.hpp>

// The store's own binary encoding of values. Every value starts with one tag byte; counts and
// lengths are unsigned LEB128 numbers, integers and reals 8 bytes little-endian, texts UTF-8.
// The tag numbers are part of every stored box file: never renumber them, only add new ones.
namespace ValueCodec {

enum class Tag : quint8 {
    Null = 0,
    False = 1,
    True = 2,
    Int = 3,    // int64
    Double = 4, // IEEE 754 binary64
    Text = 5,   // length, UTF-8 bytes
    List = 6,   // count, values
    Map = 7,    // count, (text key, value) pairs in their order
    Record = 8, // type id, field count, (field number, value) pairs in ascending field order
};

QString tagName(Tag tag);

// Appends encoded values to a byte array.
class Encoder {
public:
    void tag(Tag tag);
    void count(quint64 n);
    void null();
    void flag(bool value);
    void integer(qint64 value);
    void real(double value);
    void text(const QString &value);
    // A JSON value as null, flag, integer, real, text, list or map; map members keep their order.
    void json(const boost::json::value &value);
    void raw(QByteArrayView bytes);

    const QByteArray &bytes() const { return m_out; }

private:
    QByteArray m_out;
};

// Reads encoded values from bytes it does not own. Every read checks the bounds and the tag and
// fails with a text saying what is damaged, so a damaged or foreign value never reads as data.
class Decoder {
public:
    explicit Decoder(QByteArrayView bytes, qsizetype position = 0);

    Tag tag();
    // Reads a tag and fails unless it is the expected one.
    void expect(Tag expected);
    quint64 count();
    bool flag();
    qint64 integer();
    double real();
    QString text();
    boost::json::value json();
    boost::json::object map();
    // Steps over one whole value of any kind (used to pass field values nobody asks for).
    void skipValue();

    qsizetype position() const { return m_pos; }
    bool atEnd() const { return m_pos == m_bytes.size(); }
    QByteArrayView bytes() const { return m_bytes; }

private:
    quint8 byte();
    QByteArrayView take(qsizetype n);
    // A count of items that each take at least one byte cannot exceed what is left.
    qsizetype itemCount();
    qint64 integerPayload();
    double realPayload();
    QString textPayload();
    boost::json::value jsonAfter(Tag tag, int depth);
    void skipAfter(Tag tag, int depth);

    QByteArrayView m_bytes;
    qsizetype m_pos;
};

// The text of a damaged-data failure.
[[noreturn]] void damaged(const QString &what);

} // namespace ValueCodec
