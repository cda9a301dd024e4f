#pragma once

#include <QString>

#include <string>

// The Content-Type a server sends for a file, from its extension (compared without regard to
// case): the media, document, page and picture kinds a content drive holds;
// "application/octet-stream" for anything else.
namespace Serving {

std::string contentTypeOf(const QString &fileName);

} // namespace Serving
