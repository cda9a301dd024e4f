/*
 * Turns a folder choice made in the interface into an awaitable result: pick() emits requested and
 * suspends until finish() emits finished with the native path, which PathMgr::chooseDirectory()
 * returns to its caller.
 */
#include "services/manager/FolderPicker.h"

#include "services/manager/PathMgr.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QUrl>

FolderPicker &FolderPicker::instance()
{
    static FolderPicker picker;
    return picker;
}

FolderPicker *FolderPicker::create(QQmlEngine *, QJSEngine *)
{
    // The instance is a function-local static, so the QML engine must not take ownership and
    // delete it.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QCoro::Task<QString> FolderPicker::pick()
{
    // With no listener nothing would answer the request, and the wait below might never end.
    if (!isSignalConnected(QMetaMethod::fromSignal(&FolderPicker::requested)))
        co_return QString();
    Q_EMIT requested();
    const QString folder = co_await qCoro(this, &FolderPicker::finished);
    co_return folder;
}

void FolderPicker::finish(const QString &folder)
{
    const QUrl url(folder);
    const QString path = url.isLocalFile() ? url.toLocalFile() : folder;
    Q_EMIT finished(path.isEmpty() ? QString() : QDir::toNativeSeparators(path));
}

QCoro::Task<QString> PathMgr::chooseDirectory()
{
    co_return co_await FolderPicker::instance().pick();
}
