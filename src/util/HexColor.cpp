/*
 * Converts colours between 32-bit numbers and hexadecimal text.
 */
#include "util/HexColor.h"

#include "util/Failure.h"

namespace HexColor {

Argb fromHex(const QString &text)
{
    QString digits = text;
    // The length counts the "#": "#166B3F" becomes "ff#166B3F", so the "#" is then looked for
    // anywhere, not just in front.
    if (digits.size() == 6 || digits.size() == 7)
        digits.prepend(QStringLiteral("ff"));
    if (const auto hash = digits.indexOf(QLatin1Char('#')); hash >= 0)
        digits.remove(hash, 1);

    // Checked by hand because toULongLong would also take leading spaces or a "0x" prefix.
    bool ok = !digits.isEmpty();
    for (const QChar c : std::as_const(digits))
        ok = ok && ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
    const quint64 value = ok ? digits.toULongLong(&ok, 16) : 0;
    if (!ok)
        throw Failure(QStringLiteral("Invalid colour text: \"%1\"").arg(text));
    // A colour holds 32 bits; longer texts keep their low 32 bits.
    return Argb(value & 0xFFFFFFFFu);
}

QString toHex(Argb color)
{
    return QStringLiteral("#%1").arg(color, 8, 16, QLatin1Char('0'));
}

} // namespace HexColor
