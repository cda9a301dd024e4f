#include "util/Json.h"

#include "util/Failure.h"

#include <boost/json.hpp>

namespace Json {

// A UTF-8 byte-order mark at the start is accepted and ignored (a QString text holds it as
// U+FEFF, which its UTF-8 form carries as these three bytes).
boost::json::value parse(const QByteArray &utf8)
{
    // Editors on Windows often save UTF-8 with a byte-order mark; it is no part of the JSON text.
    std::string_view text(utf8.constData(), size_t(utf8.size()));
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    boost::system::error_code ec;
    auto value = boost::json::parse(text, ec);
    if (ec)
        throw Failure(QStringLiteral("FormatException: %1").arg(QString::fromStdString(ec.message())));
    return value;
}

boost::json::value parse(const QString &text) { return parse(text.toUtf8()); }

boost::json::object parseObject(const QByteArray &utf8)
{
    auto value = parse(utf8);
    if (!value.is_object())
        throw Failure(QStringLiteral("The JSON text is not an object"));
    return std::move(value.get_object());
}

boost::json::object parseObject(const QString &text) { return parseObject(text.toUtf8()); }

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
