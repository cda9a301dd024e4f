/*
 * Turns Qt text into Boost.JSON strings, and whole values into text that OutputFiles::write stores
 * and counts.
 */
#include "JsonFiles.h"

#include "OutputFiles.h"

#include <boost/json/serialize.hpp>

namespace JsonFiles {

boost::json::string str(const QString &text)
{
    // The named array keeps the UTF-8 bytes alive until the string has copied them.
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), size_t(utf8.size())));
}

void write(const QString &path, const boost::json::value &value)
{
    const std::string text = boost::json::serialize(value);
    OutputFiles::write(path, QByteArray(text.data(), qsizetype(text.size())));
}

} // namespace JsonFiles
