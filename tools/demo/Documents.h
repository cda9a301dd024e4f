#pragma once

#include "MediaPool.h"

#include <QByteArray>

// The drive's PDF documents: a title page, text pages and a page with a figure, drawn with
// QPdfWriter.
namespace Documents {

// The PDF bytes of a document. Its dates are fixed so that two runs give the same bytes.
QByteArray render(const MediaPool::Document &document);

} // namespace Documents
