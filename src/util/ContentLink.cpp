#include "util/ContentLink.h"

#include <QRegularExpression>

namespace ContentLink {

bool staysInside(const QString &link)
{
    if (link.isEmpty() || link.startsWith(QLatin1Char('/')) || link.startsWith(QLatin1Char('\\')))
        return false;
    if (link.size() >= 2 && link.at(1) == QLatin1Char(':'))
        return false;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const auto segments = link.split(separators);
    return !segments.contains(QStringLiteral(".."));
}

} // namespace ContentLink
