#include "util/AssetBundle.h"

#include "util/Failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString &overrideRoot()
{
    static QString root;
    return root;
}
} // namespace

namespace AssetBundle {

QString root()
{
    if (!overrideRoot().isEmpty())
        return overrideRoot();
    const QString fromEnv = qEnvironmentVariable("VELMORA_ASSET_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QCoreApplication::applicationDirPath();
}

void setRootForTesting(const QString &root) { overrideRoot() = root; }

QString path(const QString &relative) { return QDir(root()).filePath(relative); }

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
