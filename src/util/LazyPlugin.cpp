#include "util/LazyPlugin.h"

#include "util/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPluginLoader>

namespace {

QStringList folders()
{
    const QDir program(QCoreApplication::applicationDirPath());
    QStringList list{program.path(), QDir::cleanPath(program.filePath(QStringLiteral(VELMORA_PLUGIN_DIR)))};
    for (const QString &path : QCoreApplication::libraryPaths()) {
        if (!list.contains(path))
            list.append(path);
    }
    return list;
}

} // namespace

namespace LazyPlugin {

QObject *instance(const QString &name)
{
    // Tried once each: a plugin that failed to load is not looked for again.
    static QHash<QString, QObject *> plugins;
    if (const auto found = plugins.constFind(name); found != plugins.cend())
        return *found;
    QObject *&loaded = plugins[name];
    QStringList reasons;
    for (const QString &folder : folders()) {
        const QString file = QDir(folder).filePath(name + QStringLiteral(".so"));
        if (!QFile::exists(file))
            continue;
        // The loader stays loaded for the rest of the run: the plugin's objects are in use.
        QPluginLoader loader(file);
        if (QObject *object = loader.instance()) {
            loaded = object;
            qCInfo(lcStartup).noquote() << "Plugin loaded:" << file;
            return object;
        }
        reasons.append(loader.errorString());
    }
    qCWarning(lcStartup).noquote() << "The plugin" << name << "cannot be loaded:"
                                   << (reasons.isEmpty() ? QStringLiteral("not found in %1").arg(folders().join(QStringLiteral(", "))) : reasons.join(QStringLiteral("; ")));
    return nullptr;
}

} // namespace LazyPlugin
