// RemoteApiService::syncReports: uploads the waiting usage records to the reports server.
//
// A record leaves box "contentReport" only after both of its routes answered exactly 200; every
// other outcome (a refused or timed-out connection, a dropped one, any other status, a store
// failure) leaves it where it is for the next pass, so a record is never lost on the way.
//
// After a long time offline thousands of records wait. A few records travel at once, each sender
// over a kept-alive connection of its own (KeepAliveLink) with a record's two posts one after
// the other, so the server's answers overlap instead of being waited for in turn; each body is
// written once for both routes; and delivered records leave the store in batches, one write to
// disk for many instead of one each.
//
// Passes take turns: while one runs, further requests (a save during the pass, connectivity
// coming back) only mark that one more pass is wanted, which starts when the running one ends
// and reads the keys afresh. So a record is never in flight twice at once and never deleted by
// one pass while another is still sending it. A record can still reach the server twice when a
// pass fails after the server stored its first or second body (a time-out after the server
// stored it, or a failed second route): the next pass sends it to the same two routes again, and
// the server keeps one body per route, so each record ends once per route.
#include "services/api/RemoteApiService.h"

#include "services/api/KeepAliveLink.h"
#include "services/api/ReportUpload.h"
#include "services/database/Database.h"
#include "util/Json.h"
#include "util/Log.h"

#include <QPointer>
#include <QScopeGuard>
#include <QScopedPointer>

#include <algorithm>
#include <vector>

namespace {

struct SyncTurns {
    bool running = false;
    bool again = false;
};

SyncTurns &turns()
{
    static SyncTurns t;
    return t;
}

struct Upload {
    QString key;
    LocalReport record;
    QByteArray json; // the body as sent to both routes, written once
};

// Step 3 of a pass: the bodies of the records stored now, in key order. A record that cannot be
// read is logged and skipped; one whose content type is not reported is skipped silently and
// stays stored.
QList<Upload> collectUploads(Box<LocalReport> &records, const Application &app)
{
    QList<Upload> uploads;
    for (const QString &key : records.keys()) {
        try {
            const auto record = records.get(key);
            if (!record)
                throw Failure(QStringLiteral("Record Not Found"));
            if (auto body = ReportUpload::body(*record, app.appID, app.projectID))
                uploads.append(Upload{key, *record, Json::serialize(boost::json::value(std::move(*body))).toUtf8()});
        } catch (const std::exception &e) {
            qCWarning(lcReports).noquote() << "Usage record" << key << "not sent:" << failureText(e);
        }
    }
    return uploads;
}

QList<QPair<QString, QString>> routeQuery(const QString &route) { return {{QStringLiteral("firebaseRoute"), route}}; }

// Sends one record to both routes over the sender's connection; true when both answered 200.
// Throws on a failed request.
QCoro::Task<bool> deliver(KeepAliveLink &link, const Upload &upload, const Application &app)
{
    const auto rawQuery = routeQuery(ReportUpload::syncEndpointRawUsage(app.ngoID, app.appID, upload.key));
    const int raw = co_await link.post(ReportUpload::syncApiPost, rawQuery, upload.json);
    if (raw != 200) {
        qCWarning(lcReports).noquote() << "Usage record" << upload.key << "kept: raw usage route answered" << raw;
        co_return false;
    }
    const auto unprocessedQuery = routeQuery(ReportUpload::syncEndpointUnprocessedRawUsage(app.ngoID, app.appID, upload.key));
    const int unprocessed = co_await link.post(ReportUpload::syncApiPost, unprocessedQuery, upload.json);
    if (unprocessed != 200) {
        qCWarning(lcReports).noquote() << "Usage record" << upload.key << "kept: unprocessed route answered" << unprocessed;
        co_return false;
    }
    co_return true;
}

// Records travelling at once, each sender over a connection of its own: as many as a browser
// keeps open to one server.
constexpr int kInFlight = 6;
// Delivered records are removed together once this many wait, in one write that waits for the
// disk (a few milliseconds, as long as the posts of dozens of records). Should the program end
// before, they are sent again by the next pass and land on the same two routes as before.
constexpr qsizetype kRemovalBatch = 256;

struct Pass {
    Box<LocalReport> &records;
    const Application &app;
    const QList<Upload> &uploads;
    qsizetype next = 0;            // the next upload a sender takes
    QList<qsizetype> delivered;    // uploads delivered and not yet removed
    int sent = 0;
};

// Removes the delivered records in one write. The key is a time stamp: should the clock have
// gone back and a new record have taken it meanwhile, that one was not sent and stays. A write
// that fails keeps them all, to be sent again.
void removeDelivered(Pass &pass)
{
    QStringList keys;
    try {
        for (const qsizetype i : std::as_const(pass.delivered)) {
            const Upload &upload = pass.uploads[i];
            if (pass.records.get(upload.key) == upload.record)
                keys.append(upload.key);
        }
        pass.records.remove(keys);
    } catch (const std::exception &e) {
        qCWarning(lcReports).noquote() << pass.delivered.size() << "delivered usage records kept:" << failureText(e);
    }
    pass.delivered.clear();
}

// One of the senders of a pass: takes the next record not yet taken until none is left, all over
// one kept-alive connection. Should the reports client change meanwhile (a classroom host found
// or moved), the next record goes to its new address.
QCoro::Task<> sendInTurn(Pass &pass)
{
    QPointer<HttpClient> client;
    // Deleted from the event loop: this may run inside the link's own signal.
    QScopedPointer<KeepAliveLink, QScopedPointerDeleteLater> link;
    while (pass.next < pass.uploads.size()) {
        const qsizetype i = pass.next++;
        const Upload &upload = pass.uploads[i];
        try {
            HttpClient &current = RemoteApiService::reportRemote();
            if (!link || client != &current) {
                client = &current;
                link.reset(new KeepAliveLink(current.options()));
            }
            const bool delivered = co_await deliver(*link, upload, pass.app);
            if (!delivered)
                continue;
            pass.delivered.append(i);
            ++pass.sent;
            if (pass.delivered.size() >= kRemovalBatch)
                removeDelivered(pass);
        } catch (const std::exception &e) {
            qCWarning(lcReports).noquote() << "Usage record" << upload.key << "kept:" << failureText(e);
        }
    }
}

QCoro::Task<> onePass()
{
    try {
        // 1. Without the installation's identifiers there is nowhere to send to.
        const Application app = Database::appData();
        if (app.appID.isEmpty() || app.ngoID.isEmpty()) {
            qCDebug(lcReports) << "No installation identifiers: usage records stay local";
            co_return;
        }
        // 2, 3. The keys as they are now; records saved from here on wait for the next pass.
        auto &records = Database::getBox<LocalReport>(Boxes::contentReport);
        const QList<Upload> uploads = collectUploads(records, app);
        // 4. A few records at once; each sender ends when no record is left to take.
        Pass pass{records, app, uploads};
        std::vector<QCoro::Task<>> senders;
        for (qsizetype n = 0; n < std::min<qsizetype>(kInFlight, uploads.size()); ++n)
            senders.push_back(sendInTurn(pass));
        for (const auto &sender : senders)
            co_await sender;
        removeDelivered(pass);
        qCDebug(lcReports).noquote() << QStringLiteral("Sent %1 of %2 usage records").arg(pass.sent).arg(uploads.size());
    } catch (const std::exception &e) {
        qCWarning(lcReports).noquote() << "Report synchronisation:" << failureText(e);
    }
}

} // namespace

QCoro::Task<> RemoteApiService::syncReports()
{
    qCDebug(lcReports) << "Report synchronisation pass";
    auto &t = turns();
    if (t.running) {
        t.again = true;
        co_return;
    }
    t.running = true;
    const auto done = qScopeGuard([] { turns().running = false; });
    do {
        t.again = false;
        co_await onePass();
    } while (t.again);
}

bool RemoteApiService::syncIdle() { return !turns().running; }

void RemoteApiService::resetSyncForTesting() { turns() = SyncTurns{}; }
