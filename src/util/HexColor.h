#pragma once

#include <QString>
#include <QtGlobal>

// The colour text form of subjects and the backend: "#" (optional) and hexadecimal ARGB digits.
namespace HexColor {

// A colour as one 32-bit ARGB number (alpha in the high byte): the form records keep; the screens
// turn it into a colour of their own.
using Argb = quint32;

// Six or seven characters ("166B3F", "#166B3F") get an opaque alpha "ff" in front; the first "#"
// is then removed and the rest is read as one hexadecimal number giving the 32-bit ARGB value.
// Any other length is read as written, so "#80112233" keeps its alpha and "123" has alpha 0.
// Fails when the rest is not hexadecimal (or does not fit in 64 bits).
Argb fromHex(const QString &text);

// "#" followed by alpha, red, green and blue as two lower-case hexadecimal digits each
// ("#ff166b3f"); fromHex of the result gives the same colour back.
QString toHex(Argb color);

} // namespace HexColor
