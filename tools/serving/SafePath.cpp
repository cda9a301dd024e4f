/*
 * Turns a name into a canonical path below a root in two steps: a check of the text alone, then a
 * comparison after the file system has resolved links. Both resolvers share these steps and differ
 * only in the kind of entry they accept. They expect the root already in canonical form, as
 * canonicalRoot gives it; an empty root resolves nothing.
 */
#include "SafePath.h"

#include <QDir>
#include <QFileInfo>

namespace Serving {

QString canonicalRoot(const QString &root)
{
    const QFileInfo info(root);
    return info.isDir() ? info.canonicalFilePath() : QString();
}

bool isPlainRelativeName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/'))
        return false;
    if (name.size() >= 2 && name.at(1) == u':') // a drive letter
        return false;
    for (const QChar c : name) {
        if (c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    // Empty segments come from "a//b" and also from a trailing slash, so "a/" is refused even for
    // a folder.
    for (const QStringView segment : QStringView(name).split(u'/')) {
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            return false;
    }
    return true;
}

namespace {

std::optional<QString> canonicalBelow(const QString &canonicalRoot, const QString &name)
{
    if (canonicalRoot.isEmpty() || !isPlainRelativeName(name))
        return std::nullopt;
    // The name alone cannot climb out any more, but a symbolic link on the way can: compare the
    // canonical path (every link resolved) with the root's.
    const QString canonical = QFileInfo(canonicalRoot + u'/' + name).canonicalFilePath();
    // The added slash keeps a sibling out: with the root "/srv/data", the path "/srv/data2/x" does
    // not match.
    if (canonical.isEmpty() || !canonical.startsWith(canonicalRoot + u'/'))
        return std::nullopt;
    return canonical;
}

} // namespace

std::optional<QString> resolveBelow(const QString &canonicalRoot, const QString &name)
{
    auto canonical = canonicalBelow(canonicalRoot, name);
    if (!canonical || !QFileInfo(*canonical).isFile())
        return std::nullopt;
    return canonical;
}

std::optional<QString> resolveFolderBelow(const QString &canonicalRoot, const QString &name)
{
    auto canonical = canonicalBelow(canonicalRoot, name);
    if (!canonical || !QFileInfo(*canonical).isDir())
        return std::nullopt;
    return canonical;
}

} // namespace Serving
