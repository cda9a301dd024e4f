#pragma once

// What the fuzz targets share: silence for the program's log (every rejected input is logged,
// and writing millions of lines would be most of the run), a check that stops the run when an
// expectation of the target does not hold, and the decoding of an input as a JSON text.

#include "util/Json.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <boost/json/value.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace FuzzSupport {

// Drops every log message but a fatal one, which still ends the process as it would in the
// program.
inline void quietLogs()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(message));
            std::abort();
        }
    });
}

// Aborts with the text when the condition fails: a broken expectation is a finding like a crash.
inline void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz: expectation failed: %s\n", what);
        std::abort();
    }
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The JSON value of the input, or nothing when it is not JSON.
inline std::optional<boost::json::value> json(const QByteArray &text)
{
    try {
        return Json::parse(text);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace FuzzSupport
