/*
 * Maps a file name to a MIME type by its extension alone; the file itself is never opened, so it
 * need not exist.
 */
#include "ContentTypes.h"

#include <QFileInfo>
#include <QHash>

namespace Serving {

std::string contentTypeOf(const QString &fileName)
{
    // Built once, on the first call, and only read after that, so concurrent calls can share it.
    // Keys must be lower case, because the lookup lowers the extension first.
    static const QHash<QString, const char *> types{
        {QStringLiteral("mp4"), "video/mp4"},        {QStringLiteral("m4v"), "video/mp4"},
        {QStringLiteral("webm"), "video/webm"},      {QStringLiteral("mkv"), "video/x-matroska"},
        {QStringLiteral("ogv"), "video/ogg"},        {QStringLiteral("mov"), "video/quicktime"},
        {QStringLiteral("avi"), "video/x-msvideo"},  {QStringLiteral("m4a"), "audio/mp4"},
        {QStringLiteral("mp3"), "audio/mpeg"},       {QStringLiteral("aac"), "audio/aac"},
        {QStringLiteral("ogg"), "audio/ogg"},        {QStringLiteral("oga"), "audio/ogg"},
        {QStringLiteral("opus"), "audio/ogg"},       {QStringLiteral("wav"), "audio/wav"},
        {QStringLiteral("flac"), "audio/flac"},      {QStringLiteral("pdf"), "application/pdf"},
        {QStringLiteral("html"), "text/html"},       {QStringLiteral("htm"), "text/html"},
        {QStringLiteral("js"), "text/javascript"},   {QStringLiteral("css"), "text/css"},
        {QStringLiteral("json"), "application/json"}, {QStringLiteral("txt"), "text/plain"},
        {QStringLiteral("png"), "image/png"},        {QStringLiteral("jpg"), "image/jpeg"},
        {QStringLiteral("jpeg"), "image/jpeg"},      {QStringLiteral("gif"), "image/gif"},
        {QStringLiteral("webp"), "image/webp"},      {QStringLiteral("svg"), "image/svg+xml"},
    };
    // suffix() is what follows the last dot: "lesson.v2.MP4" is looked up as "mp4", and a name
    // without a dot gets the fallback.
    const char *type = types.value(QFileInfo(fileName).suffix().toLower(), "application/octet-stream");
    return type;
}

} // namespace Serving
