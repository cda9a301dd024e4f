/*
 * Resolves relative asset names to files in two folders, one for assets and one for configuration.
 * Each lookup goes through current(), which prefers the test override, then VELMORA_ASSET_DIR,
 * then the layout found from the program's folder. Only that last one is remembered, so a changed
 * override takes effect at the next lookup.
 */
#include "util/AssetBundle.h"

#include "util/Failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QLatin1String kConfigurationFolder("configuration");

QString &overrideRoot()
{
    static QString root;
    return root;
}

AssetBundle::Layout oneFolder(const QString &root)
{
    return {root, QDir(root).filePath(kConfigurationFolder)};
}

AssetBundle::Layout current()
{
    if (!overrideRoot().isEmpty())
        return oneFolder(overrideRoot());
    const QString fromEnv = qEnvironmentVariable("VELMORA_ASSET_DIR");
    if (!fromEnv.isEmpty())
        return oneFolder(fromEnv);
    // Located once: the program's folder does not move while it runs.
    static const AssetBundle::Layout located = AssetBundle::locate(QCoreApplication::applicationDirPath());
    // A QCoreApplication must exist before the first call that gets this far, since the folder
    // found then is kept.
    return located;
}

} // namespace

namespace AssetBundle {

Layout locate(const QString &programDir)
{
    const QDir bin(programDir);
    if (bin.exists(QStringLiteral("assets")))
        return oneFolder(bin.path());
    // For /opt/x/bin the prefix is /opt/x, giving /opt/x/share/velmora and /opt/x/etc/velmora.
    const QString prefix = QDir::cleanPath(bin.filePath(QStringLiteral("..")));
    const QString shared = QDir(prefix).filePath(QStringLiteral("share/velmora"));
    if (!QFileInfo(QDir(shared).filePath(QStringLiteral("assets"))).isDir())
        return oneFolder(bin.path());
    // The prefix /usr keeps its configuration in /etc, any other prefix in <prefix>/etc.
    const QString etc = QFileInfo(prefix).fileName() == QLatin1String("usr")
                            ? QDir::cleanPath(prefix + QStringLiteral("/../etc"))
                            : QDir(prefix).filePath(QStringLiteral("etc"));
    return {shared, QDir(etc).filePath(QStringLiteral("velmora"))};
}

QString root() { return current().assetRoot; }

QString configurationRoot() { return current().configurationRoot; }

void setRootForTesting(const QString &root) { overrideRoot() = root; }

QString path(const QString &relative)
{
    // The slash test keeps a name like "configuration2/a.json" among the assets.
    // "configuration/a.json" loses its first 14 characters and becomes "a.json" in the
    // configuration folder.
    if (relative.startsWith(kConfigurationFolder) && relative.size() > kConfigurationFolder.size()
        && relative.at(kConfigurationFolder.size()) == u'/')
        return QDir(configurationRoot()).filePath(relative.mid(kConfigurationFolder.size() + 1));
    return QDir(root()).filePath(relative);
}

QUrl url(const QString &relative) { return QUrl::fromLocalFile(path(relative)); }

bool exists(const QString &relative) { return QFileInfo(path(relative)).isFile(); }

QString loadString(const QString &relative)
{
    QFile file(path(relative));
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Unable to load asset: %1").arg(relative));
    return QString::fromUtf8(file.readAll());
}

} // namespace AssetBundle
