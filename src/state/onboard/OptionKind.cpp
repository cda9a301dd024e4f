/*
 * Turns option kinds into words and back, with the words written in one place only.
 */
#include "state/onboard/OptionKind.h"

namespace Onboarding {

QString kindName(Kind kind)
{
    switch (kind) {
    case Board: return QStringLiteral("board");
    case Class: return QStringLiteral("class");
    case Stream: return QStringLiteral("stream");
    case Language: return QStringLiteral("language");
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return {};
}

std::optional<Kind> kindFromName(const QString &name)
{
    // Exact, case-sensitive match: "Board" finds nothing.
    for (const Kind kind : {Board, Class, Stream, Language})
        if (kindName(kind) == name)
            return kind;
    return std::nullopt;
}

} // namespace Onboarding

#include "moc_OptionKind.cpp"
