#include "util/ContentLink.h"

#include <QDir>
#include <QFileInfo>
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

bool isPlainName(const QString &name)
{
    return staysInside(name) && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".");
}

Place locate(const QString &folder, const QString &link)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return Place::missing;
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    const auto inside = [&](const QString &canonical) { return canonical == root || canonical.startsWith(prefix); };
    // canonicalFilePath resolves every link on the way and is empty when nothing is there
    // (a dangling link included).
    QString path = QDir::cleanPath(QDir(folder).filePath(link));
    const QString target = QFileInfo(path).canonicalFilePath();
    if (!target.isEmpty())
        return inside(target) ? Place::inside : Place::outside;
    // Nothing there: the nearest folder on the way that exists must still lie inside (a folder
    // of the drive that is a link elsewhere leads out whether or not the file is there).
    while (!path.isEmpty() && !QFileInfo::exists(path)) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            break;
        path = parent;
    }
    const QString existing = QFileInfo(path).canonicalFilePath();
    return existing.isEmpty() || inside(existing) ? Place::missing : Place::outside;
}

std::optional<QString> pathInside(const QString &folder, const QString &link)
{
    if (!staysInside(link) || locate(folder, link) == Place::outside)
        return std::nullopt;
    return QDir(folder).filePath(link);
}

} // namespace ContentLink
