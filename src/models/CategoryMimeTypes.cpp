/*
 * Converts the category kinds to text and back. Parsing compares against the very text the writer
 * produces, so the two directions cannot drift apart.
 */
#include "models/CategoryMimeTypes.h"

#include <array>

namespace {
// Parsing tries only these values: a new enumerator left out here could be written but not read
// back.
constexpr std::array kAll{CategoryMimeTypes::video,      CategoryMimeTypes::pdf,  CategoryMimeTypes::audio,
                          CategoryMimeTypes::assessment, CategoryMimeTypes::html, CategoryMimeTypes::subject,
                          CategoryMimeTypes::unset};
} // namespace

QString categoryMimeTypeName(CategoryMimeTypes mime)
{
    switch (mime) {
    case CategoryMimeTypes::video: return QStringLiteral("video");
    case CategoryMimeTypes::pdf: return QStringLiteral("pdf");
    case CategoryMimeTypes::audio: return QStringLiteral("audio");
    case CategoryMimeTypes::assessment: return QStringLiteral("assessment");
    case CategoryMimeTypes::html: return QStringLiteral("html");
    case CategoryMimeTypes::subject: return QStringLiteral("subject");
    case CategoryMimeTypes::unset: break;
    }
    return QStringLiteral("unset");
}

QString categoryMimeTypeText(CategoryMimeTypes mime)
{
    return QStringLiteral("CategoryMimeTypes.") + categoryMimeTypeName(mime);
}

// Needs the full prefixed form: "CategoryMimeTypes.pdf" gives pdf, plain "pdf" gives nullopt.
// "CategoryMimeTypes.unset" gives unset, which is distinct from nullopt.
std::optional<CategoryMimeTypes> categoryMimeTypeFromText(const QString &text)
{
    for (const auto mime : kAll) {
        if (categoryMimeTypeText(mime) == text)
            return mime;
    }
    return std::nullopt;
}
