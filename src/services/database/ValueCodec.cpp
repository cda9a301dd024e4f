/*
 * Turns values into tagged bytes and back. Encoder only appends to its own array; Decoder moves
 * forward over the bytes it was given, and byte and take are the two methods that advance its
 * position. The typed readers consume the tag first and then the payload, so a payload method may
 * be called only once its tag has been read. Lists and maps recurse, one level of depth for each.
 * No value stores its total size, so skipping has to understand each tag, and a change to the
 * encoding must be made in the encoder, jsonAfter and skipAfter together.
 */
#include "services/database/ValueCodec.h"

#include "util/Failure.h"
#include "util/Json.h"

#include <QStringDecoder>
#include <QtEndian>

#include <bit>
#include <cstring>
#include <limits>

namespace ValueCodec {

namespace {
// Deeper nesting than any record of the program has; a bound keeps damaged data from exhausting
// the stack.
constexpr int kMaxDepth = 64;
// The highest tag number Decoder accepts. A tag added after Record needs this raised as well, or
// reading rejects it as unknown.
constexpr quint8 kLastTag = quint8(Tag::Record);
} // namespace

void damaged(const QString &what) { throw Failure(QStringLiteral("damaged record: %1").arg(what)); }

QString tagName(Tag tag)
{
    switch (tag) {
    case Tag::Null: return QStringLiteral("null");
    case Tag::False:
    case Tag::True: return QStringLiteral("a flag");
    case Tag::Int: return QStringLiteral("an integer");
    case Tag::Double: return QStringLiteral("a real");
    case Tag::Text: return QStringLiteral("a text");
    case Tag::List: return QStringLiteral("a list");
    case Tag::Map: return QStringLiteral("a map");
    case Tag::Record: return QStringLiteral("a record");
    }
    return QStringLiteral("an unknown value");
}

// ---- Encoder

void Encoder::tag(Tag tag) { m_out.append(char(tag)); }

// Writes seven bits per byte, lowest first, with the high bit set while more follow. 300 becomes
// 0xAC 0x02: the low seven bits are 0x2C, plus 0x80, and 300 >> 7 is 2. The loop tests at its end
// so that 0 still writes one byte.
void Encoder::count(quint64 n)
{
    do {
        quint8 part = n & 0x7f;
        n >>= 7;
        if (n)
            part |= 0x80;
        m_out.append(char(part));
    } while (n);
}

void Encoder::null() { tag(Tag::Null); }

void Encoder::flag(bool value) { tag(value ? Tag::True : Tag::False); }

void Encoder::integer(qint64 value)
{
    tag(Tag::Int);
    char le[8];
    qToLittleEndian(value, le);
    m_out.append(le, 8);
}

void Encoder::real(double value)
{
    tag(Tag::Double);
    char le[8];
    // Stores the bit pattern rather than a printed number, so a real comes back exactly, including
    // -0.0.
    qToLittleEndian(std::bit_cast<quint64>(value), le);
    m_out.append(le, 8);
}

void Encoder::text(const QString &value)
{
    tag(Tag::Text);
    const QByteArray utf8 = value.toUtf8();
    // The length counts UTF-8 bytes, not characters: "é" is stored with length 2.
    count(quint64(utf8.size()));
    m_out.append(utf8);
}

void Encoder::json(const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null: null(); return;
    case boost::json::kind::bool_: flag(value.get_bool()); return;
    case boost::json::kind::int64: integer(value.get_int64()); return;
    case boost::json::kind::uint64:
        // Only numbers beyond the int64 range are held as uint64; storing them would change them.
        if (value.get_uint64() > quint64(std::numeric_limits<qint64>::max()))
            throw Failure(QStringLiteral("The number %1 is too large to store").arg(value.get_uint64()));
        // Fits after the test above. The value is read back as int64, as the encoding has no
        // unsigned tag.
        integer(qint64(value.get_uint64()));
        return;
    case boost::json::kind::double_: real(value.get_double()); return;
    case boost::json::kind::string: text(Json::toQString(value.get_string())); return;
    case boost::json::kind::array:
        tag(Tag::List);
        count(value.get_array().size());
        for (const auto &item : value.get_array())
            json(item);
        return;
    case boost::json::kind::object:
        tag(Tag::Map);
        count(value.get_object().size());
        for (const auto &member : value.get_object()) {
            // Written with its own Text tag, which both map readers expect before each key.
            text(QString::fromUtf8(member.key().data(), qsizetype(member.key().size())));
            json(member.value());
        }
        return;
    }
}

// Adds no tag or length; the caller passes bytes that are already encoded, such as a finished
// record.
void Encoder::raw(QByteArrayView bytes) { m_out.append(bytes.data(), bytes.size()); }

// ---- Decoder

Decoder::Decoder(QByteArrayView bytes, qsizetype position) : m_bytes(bytes), m_pos(position) {}

quint8 Decoder::byte()
{
    if (m_pos >= m_bytes.size())
        damaged(QStringLiteral("it ends too early"));
    return quint8(m_bytes[m_pos++]);
}

QByteArrayView Decoder::take(qsizetype n)
{
    // Compares with what is left instead of adding n to the position, which could overflow for a
    // huge n.
    if (n < 0 || n > m_bytes.size() - m_pos)
        damaged(QStringLiteral("it ends too early"));
    const QByteArrayView part = m_bytes.sliced(m_pos, n);
    m_pos += n;
    return part;
}

Tag Decoder::tag()
{
    const quint8 b = byte();
    // Tested before the cast, so the switches over Tag see only known values.
    if (b > kLastTag)
        damaged(QStringLiteral("unknown value tag %1").arg(b));
    return Tag(b);
}

void Decoder::expect(Tag expected)
{
    const Tag found = tag();
    if (found != expected)
        damaged(QStringLiteral("found %1 where %2 belongs").arg(tagName(found), tagName(expected)));
}

quint64 Decoder::count()
{
    quint64 value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const quint8 b = byte();
        // The tenth byte has room for bit 63 alone, so anything above 1, including a set
        // continuation bit, overflows 64 bits and ends in the failure below. For 0xAC 0x02 the
        // loop adds 44 and 2 << 7, giving 300.
        if (shift == 63 && b > 1)
            break;
        value |= quint64(b & 0x7f) << shift;
        if (!(b & 0x80))
            return value;
    }
    damaged(QStringLiteral("a count is out of range"));
}

qsizetype Decoder::itemCount()
{
    const quint64 n = count();
    // Also used for text lengths, where an item is one byte. After this test the cast to qsizetype
    // cannot lose anything, and the loops and reserve calls are bounded by the data at hand.
    if (n > quint64(m_bytes.size() - m_pos))
        damaged(QStringLiteral("it ends too early"));
    return qsizetype(n);
}

bool Decoder::flag()
{
    const Tag found = tag();
    if (found != Tag::True && found != Tag::False)
        damaged(QStringLiteral("found %1 where a flag belongs").arg(tagName(found)));
    return found == Tag::True;
}

qint64 Decoder::integer()
{
    expect(Tag::Int);
    return integerPayload();
}

double Decoder::real()
{
    expect(Tag::Double);
    return realPayload();
}

QString Decoder::text()
{
    expect(Tag::Text);
    return textPayload();
}

qint64 Decoder::integerPayload() { return qFromLittleEndian<qint64>(take(8).data()); }

double Decoder::realPayload() { return std::bit_cast<double>(qFromLittleEndian<quint64>(take(8).data())); }

QString Decoder::textPayload()
{
    const QByteArrayView utf8 = take(itemCount());
    // Stateless makes a sequence cut off at the end count as an error instead of being kept for a
    // next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString value = decoder.decode(utf8);
    if (decoder.hasError())
        damaged(QStringLiteral("a text is not valid UTF-8"));
    return value;
}

boost::json::value Decoder::json() { return jsonAfter(tag(), 0); }

boost::json::value Decoder::jsonAfter(Tag tag, int depth)
{
    // The outermost value has depth 0, so depth 64 is still read and 65 fails.
    if (depth > kMaxDepth)
        damaged(QStringLiteral("values are nested too deeply"));
    switch (tag) {
    case Tag::Null: return nullptr;
    case Tag::False: return false;
    case Tag::True: return true;
    case Tag::Int: return integerPayload();
    case Tag::Double: return realPayload();
    case Tag::Text: return Json::toJson(textPayload());
    case Tag::List: {
        boost::json::array list;
        const qsizetype n = itemCount();
        list.reserve(size_t(n));
        for (qsizetype i = 0; i < n; ++i)
            list.push_back(jsonAfter(this->tag(), depth + 1));
        return list;
    }
    case Tag::Map: {
        boost::json::object map;
        const qsizetype n = itemCount();
        for (qsizetype i = 0; i < n; ++i) {
            const QByteArray key = text().toUtf8();
            // The view points into key, which therefore has to live until the assignment is done.
            // If a key occurs twice, the later value replaces the earlier one.
            map[std::string_view(key.constData(), size_t(key.size()))] = jsonAfter(this->tag(), depth + 1);
        }
        return map;
    }
    // Records are read through RecordReader, which knows their type; as a plain value they end in
    // the failure below.
    case Tag::Record: break;
    }
    damaged(QStringLiteral("a record stands where a plain value belongs"));
}

boost::json::object Decoder::map()
{
    expect(Tag::Map);
    // The tag is already consumed, so jsonAfter starts at the count. The move takes the object out
    // of the temporary value instead of copying it.
    return std::move(jsonAfter(Tag::Map, 0).get_object());
}

void Decoder::skipValue() { skipAfter(tag(), 0); }

// Follows the same layout as jsonAfter but builds nothing. Bounds, tags and depth are checked,
// while UTF-8 is not: a bad text shows only when its field is read.
void Decoder::skipAfter(Tag tag, int depth)
{
    if (depth > kMaxDepth)
        damaged(QStringLiteral("values are nested too deeply"));
    switch (tag) {
    case Tag::Null:
    case Tag::False:
    case Tag::True: return;
    case Tag::Int:
    case Tag::Double: take(8); return;
    case Tag::Text: take(itemCount()); return;
    case Tag::List:
        for (qsizetype i = 0, n = itemCount(); i < n; ++i)
            skipAfter(this->tag(), depth + 1);
        return;
    case Tag::Map:
        for (qsizetype i = 0, n = itemCount(); i < n; ++i) {
            expect(Tag::Text);
            take(itemCount());
            skipAfter(this->tag(), depth + 1);
        }
        return;
    case Tag::Record:
        // Mirrors the layout of RecordWriter::finish. The type id and the order of the numbers are
        // not compared here; RecordReader does that when the nested record is read.
        count(); // type id
        for (qsizetype i = 0, n = itemCount(); i < n; ++i) {
            count(); // field number
            skipAfter(this->tag(), depth + 1);
        }
        return;
    }
}

} // namespace ValueCodec
