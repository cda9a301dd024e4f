/*
 * Turns a signal round trip into an awaitable call: pick suspends until finish has stored the
 * answer and signalled it.
 */
#include "state/shell/FolderPicker.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QUrl>

QCoro::Task<QString> FolderPicker::pick()
{
    // With no listener nobody would call finish, and the wait would not end.
    if (!isSignalConnected(QMetaMethod::fromSignal(&FolderPicker::requested)))
        co_return QString();
    Q_EMIT requested();
    co_await qCoro(this, &FolderPicker::answered);
    co_return m_answer;
}

void FolderPicker::finish(const QString &folder)
{
    const QUrl url(folder);
    const QString path = url.isLocalFile() ? url.toLocalFile() : folder;
    m_answer = path.isEmpty() ? QString() : QDir::toNativeSeparators(path);
    Q_EMIT answered();
}

#include "moc_FolderPicker.cpp"
