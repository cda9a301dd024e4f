#include "util/Json.h"

#include "util/Failure.h"
#include "util/JsonArena.h"

#include <boost/json.hpp>

#include <memory>

namespace Json {

namespace {

// A UTF-8 byte-order mark at the start is accepted and ignored: editors on Windows often save
// UTF-8 with one, and it is no part of the JSON text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void formatFailure(const boost::system::error_code &ec)
{
    throw Failure(QStringLiteral("FormatException: %1").arg(QString::fromStdString(ec.message())));
}

boost::json::object asObject(boost::json::value &&value)
{
    if (!value.is_object())
        throw Failure(QStringLiteral("The JSON text is not an object"));
    return std::move(value.get_object());
}
} // namespace

boost::json::value parse(const QByteArray &utf8)
{
    std::string_view text(utf8.constData(), size_t(utf8.size()));
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    boost::system::error_code ec;
    auto value = boost::json::parse(text, ec);
    if (ec)
        formatFailure(ec);
    return value;
}

boost::json::value parse(const QString &text) { return parse(text.toUtf8()); }

boost::json::object parseObject(const QByteArray &utf8) { return asObject(parse(utf8)); }

struct ObjectReader::State {
    // The parser's working stack starts in this buffer and only goes to the heap for deeply
    // nested texts; the decoded values go to the arena.
    unsigned char stack[4096];
    boost::json::stream_parser parser{{}, {}, stack, sizeof stack};
    boost::system::error_code error;
    Arena *arena = nullptr;
    bool begun = false; // the first piece has been taken (a byte-order mark can only lead it)
};

ObjectReader::ObjectReader(std::size_t textBytes) : m_state(std::make_unique<State>())
{
    m_state->parser.reset(Arena::make(textBytes, &m_state->arena));
}

ObjectReader::~ObjectReader() = default;

void ObjectReader::write(const char *data, std::size_t size)
{
    std::string_view piece(data, size);
    if (!m_state->begun) {
        m_state->begun = true;
        if (piece.starts_with(kByteOrderMark))
            piece.remove_prefix(kByteOrderMark.size());
    }
    if (!m_state->error)
        m_state->parser.write(piece.data(), piece.size(), m_state->error);
}

boost::json::object ObjectReader::finish()
{
    if (!m_state->error)
        m_state->parser.finish(m_state->error);
    if (m_state->error)
        formatFailure(m_state->error);
    auto object = asObject(m_state->parser.release());
    // The object leaves this thread.
    m_state->arena->share();
    return object;
}

boost::json::object parseObject(const QString &text) { return parseObject(text.toUtf8()); }

void replace(boost::json::object &target, boost::json::object &&source) noexcept
{
    // Moving constructs take the source's memory along; only assignments copy.
    boost::json::object taken(std::move(source));
    std::destroy_at(&target);
    std::construct_at(&target, std::move(taken));
}

QString toQString(const boost::json::string &s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

boost::json::string toJson(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), size_t(utf8.size())));
}

QString serialize(const boost::json::value &value)
{
    return QString::fromStdString(boost::json::serialize(value));
}

const boost::json::string *stringAt(const boost::json::object &map, std::string_view key)
{
    const auto *value = map.if_contains(key);
    return value && value->is_string() ? &value->get_string() : nullptr;
}

} // namespace Json
