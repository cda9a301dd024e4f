#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>

// Online documents kept in the local data (cache/documents), so a book read once opens again
// without the network. A file appears under its final name only once its download finished in
// full: an interrupted or refused download leaves nothing behind, so the reader never takes a
// half-downloaded file for a document.
namespace DocumentCache {

// Bytes received so far and the total, -1 while the server has not said it.
using Progress = std::function<void(qint64 received, qint64 total)>;

// The folder of the cached documents (created 0700 on first use).
QString folder();
// Where the document of this address is kept: folder() + "/" + SHA-256 of the address + ".pdf".
QString pathFor(const QUrl &url);

// The cached file of the address, downloading it first when it is not cached yet. Fails with the
// network's error text, with "HTTP <status>" for a refusal, or with a text naming the size when
// the body ends before the length the server announced.
QCoro::Task<QString> fetch(QUrl url, Progress progress = {});

// Removes a cached file that turned out to be no document, so the next opening downloads again.
void forget(const QString &path);

} // namespace DocumentCache
