#include "models/category/TabIcon.h"

#include <array>

namespace {

struct Glyph {
    const char *name;
    char32_t codePoint;
};

// The tab icons the category table names, with their code points in the shipped Material Icons
// font. That font has one (filled) style, so the outlined and rounded names draw the plain glyph;
// it has no "edit_document" glyph, so worksheets draw its closest one, "edit_note".
constexpr std::array kGlyphs{
    Glyph{"video_collection", 0xe04a},
    Glyph{"document_scanner_outlined", 0xe5fa},
    Glyph{"assessment", 0xe85c},
    Glyph{"notes", 0xe26c},
    Glyph{"book", 0xe865},
    Glyph{"energy_savings_leaf_rounded", 0xec1a},
    Glyph{"edit_document", 0xe745},
    Glyph{"local_activity", 0xe53f},
    Glyph{"view_sidebar_outlined", 0xf114},
};

} // namespace

std::optional<TabIcon> TabIcon::named(const QString &name)
{
    for (const auto &glyph : kGlyphs) {
        if (name == QLatin1String(glyph.name))
            return TabIcon{name, glyph.codePoint};
    }
    return std::nullopt;
}
