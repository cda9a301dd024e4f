#pragma once

#include "util/Json.h"

#include <QByteArray>

// JSON written with single quotes, so test fixtures read like the files they stand for without
// raw string literals (moc skips a file that holds them).
inline boost::json::value jsonText(const char *singleQuoted)
{
    QByteArray text(singleQuoted);
    text.replace('\'', '"');
    return Json::parse(text);
}
