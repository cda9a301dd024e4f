#pragma once

#include <QString>

#include <optional>

// A glyph of the Material icon font shipped with the program (assets/fonts): the name the
// category table gives it and the code point that draws it. QML draws `glyph()` in the icon
// font; the code point works whether or not the text engine applies the font's ligatures.
struct TabIcon {
    QString name;
    char32_t codePoint = 0;

    // The glyph of a Material icon name; nothing for a name the shipped font cannot draw.
    static std::optional<TabIcon> named(const QString &name);
    // The one-character text that draws the glyph.
    QString glyph() const { return QString::fromUcs4(&codePoint, 1); }

    bool operator==(const TabIcon &) const = default;
};
