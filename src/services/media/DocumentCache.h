#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class HttpClient;

// Online documents kept in the local data (cache/documents), so a book read once opens again
// without the network. A file appears under its final name only once its download finished in
// full: an interrupted or refused download leaves nothing behind, so the reader never takes a
// half-downloaded file for a document. The folder holds at most a fixed total: after each
// download the documents read longest ago go first.
namespace DocumentCache {

// Bytes received so far and the total, -1 while the server has not said it.
using Progress = std::function<void(qint64 received, qint64 total)>;

// What one download and the folder may take. A book is large and may come slowly, but a server
// that stalls or sends without end is stopped.
struct Limits {
    qint64 documentBytes = 256LL * 1024 * 1024; // the largest document taken
    qint64 cacheBytes = 1024LL * 1024 * 1024;   // the folder's total after a download
    int connectTimeoutMs = 15'000;
    int idleTimeoutMs = 30'000;                 // between two pieces of the answer
    int deadlineMs = 10 * 60'000;               // the whole download
};

// The folder of the cached documents (created 0700 on first use).
QString folder();
// Where the document of this address is kept: folder() + "/" + SHA-256 of the address + ".pdf".
QString pathFor(const QUrl &url);

// The program's HTTP client for one download of `url` (its server as the base address, the
// time-outs, deadline and size cap of `limits`). Deleting it stops the download under way: fetch
// then fails and leaves nothing behind.
std::unique_ptr<HttpClient> clientFor(const QUrl &url, const Limits &limits = {});

// The cached file of the address (it counts as read now), downloading it first through `client`
// (clientFor) when it is not cached yet: the answer is written to disk as it arrives, and the
// folder is then cut back to `limits.cacheBytes`. Fails with the client's failure text (a
// refusal, a time-out, the deadline, a document larger than the cap, a broken connection, a
// stopped download) or a text saying why the file could not be written. The client is not
// touched once the download ended.
QCoro::Task<QString> fetch(QUrl url, HttpClient &client, Progress progress = {}, Limits limits = {});

// Removes a cached file that turned out to be no document, so the next opening downloads again.
void forget(const QString &path);

} // namespace DocumentCache
