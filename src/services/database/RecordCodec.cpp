/*
 * Writes a record as a run of numbered fields and reads it back by number. RecordWriter gathers
 * the numbered values in one encoder, and finish puts the type id and count in front of them.
 * RecordReader walks the whole record once on construction and notes where each value starts; its
 * getters decode a value only when asked. The reader keeps a view, so the bytes must outlive it.
 */
#include "services/database/RecordCodec.h"

#include "util/Failure.h"

#include <algorithm>
#include <limits>

using ValueCodec::Decoder;

RecordWriter::RecordWriter(int typeId) : m_typeId(typeId) {}

// Must run before the value is appended, since the number precedes its value. m_lastNumber starts
// at 0, so the smallest number accepted is 1.
void RecordWriter::field(int number)
{
    // Readers find fields by number and reject a record whose numbers are not ascending; an
    // adapter that writes out of order is a programming fault caught by its round trip.
    if (number <= m_lastNumber)
        throw Failure(QStringLiteral("Record type %1: field %2 written after field %3")
                          .arg(m_typeId).arg(number).arg(m_lastNumber));
    m_lastNumber = number;
    ++m_count;
    m_fields.count(quint64(number));
}

void RecordWriter::text(int number, const QString &value)
{
    field(number);
    m_fields.text(value);
}

void RecordWriter::integer(int number, qint64 value)
{
    field(number);
    m_fields.integer(value);
}

void RecordWriter::real(int number, double value)
{
    field(number);
    m_fields.real(value);
}

void RecordWriter::flag(int number, bool value)
{
    field(number);
    m_fields.flag(value);
}

void RecordWriter::map(int number, const boost::json::object &value)
{
    field(number);
    m_fields.json(value);
}

QByteArray RecordWriter::finish() const
{
    // The count is known only after the last field, hence the separate encoder for the fields.
    // Type id 3 with two fields starts with the bytes 3 and 2.
    ValueCodec::Encoder record;
    record.count(quint64(m_typeId));
    record.count(quint64(m_count));
    record.raw(m_fields.bytes());
    return record.bytes();
}

// Leaves the decoder just after the record, which lets a list go on with its next record and
// decodeRecord look for trailing bytes.
RecordReader::RecordReader(Decoder &decoder, int typeId, const char *typeName)
    : m_bytes(decoder.bytes()), m_typeName(typeName)
{
    const quint64 storedType = decoder.count();
    if (storedType != quint64(typeId))
        throw Failure(QStringLiteral("The stored record has type id %1, not %2 (type id %3)")
                          .arg(storedType).arg(QString::fromUtf8(typeName)).arg(typeId));
    const quint64 count = decoder.count();
    // A field takes at least one byte, so a larger count is damage; testing it first keeps reserve
    // from asking for absurd amounts of memory.
    if (count > quint64(m_bytes.size() - decoder.position()))
        ValueCodec::damaged(QStringLiteral("it ends too early"));
    m_fields.reserve(size_t(count));
    for (quint64 i = 0; i < count; ++i) {
        const quint64 number = decoder.count();
        // Equal numbers fail too. The strict order is what at() needs for its binary search.
        if (number > quint64(std::numeric_limits<int>::max()) || (!m_fields.empty() && int(number) <= m_fields.back().first))
            ValueCodec::damaged(QStringLiteral("%1 has its field numbers out of order").arg(QString::fromUtf8(typeName)));
        // The offset counts from the start of the whole byte view, also in a nested record, so
        // at() can use it directly.
        m_fields.emplace_back(int(number), decoder.position());
        // Every field is indexed, also numbers this release does not know: a record written by a
        // later release with more fields still reads here, its extra fields are simply not asked.
        decoder.skipValue();
    }
}

// In read, the "missing" failure of at() is thrown outside the try block and so is not wrapped a
// second time. A failure inside a nested record gains one prefix per level, outermost first.
void RecordReader::fail(int number, const QString &what) const
{
    throw Failure(QStringLiteral("%1 record, field %2: %3").arg(QString::fromUtf8(m_typeName)).arg(number).arg(what));
}

Decoder RecordReader::at(int number) const
{
    const auto found = std::lower_bound(m_fields.begin(), m_fields.end(), number,
                                        [](const auto &field, int n) { return field.first < n; });
    if (found == m_fields.end() || found->first != number)
        fail(number, QStringLiteral("missing"));
    return Decoder(m_bytes, found->second);
}

QString RecordReader::text(int number) const
{
    // Each call gets its own decoder at the field's value, so fields can be read in any order and
    // more than once.
    return read(number, [](Decoder &decoder) { return decoder.text(); });
}

qint64 RecordReader::integer(int number) const
{
    return read(number, [](Decoder &decoder) { return decoder.integer(); });
}

double RecordReader::real(int number) const
{
    return read(number, [](Decoder &decoder) { return decoder.real(); });
}

bool RecordReader::flag(int number) const
{
    return read(number, [](Decoder &decoder) { return decoder.flag(); });
}

boost::json::object RecordReader::map(int number) const
{
    return read(number, [](Decoder &decoder) { return decoder.map(); });
}
