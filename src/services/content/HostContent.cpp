#include "services/content/HostContent.h"

#include "config/AppType.h"
#include "config/ConfigReader.h"
#include "config/Environment.h"
#include "services/api/HttpClient.h"
#include "services/decryption/DataFileText.h"
#include "services/manager/IpManager.h"
#include "util/ContentLink.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"
#include "util/PrivateFiles.h"
#include "util/constants/Constants.h"
#include "util/constants/ContentFileNames.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A host on the classroom network answers at once; a large class file may take a while to come.
constexpr int kConnectTimeoutMs = 5'000;
constexpr int kIdleTimeoutMs = 30'000;
constexpr int kDeadlineMs = 5 * 60'000;
// Asking whether the host holds a file is a short exchange; the pupil waits for it before a
// lesson starts.
constexpr int kLookupTimeoutMs = 3'000;
constexpr int kLookupDeadlineMs = 6'000;
constexpr int kSilentHostPauseMs = 5'000;
// Pictures are small: a few copies are brought up to date side by side.
constexpr qsizetype kCopiesAtOnce = 4;
// A folder's listing is a short list of names.
constexpr qint64 kLongestListing = 1024 * 1024;

// The host that last failed to answer a look-up, and until when look-ups do not ask it.
struct SilentHost {
    QString address;
    QDeadlineTimer until;

    bool pauses(const QString &host) const { return host == address && !until.hasExpired(); }
};

SilentHost &silentHost()
{
    static SilentHost silent;
    return silent;
}

// A short exchange with the host: a look-up or a listing.
HttpClientOptions lookupOptions()
{
    HttpClientOptions options;
    options.connectTimeoutMs = kLookupTimeoutMs;
    options.sendTimeoutMs = kLookupTimeoutMs;
    options.receiveTimeoutMs = kLookupTimeoutMs;
    options.deadlineMs = kLookupDeadlineMs;
    return options;
}

// A client for the host's file service; the request's path is the probe's path.
struct HostRequest {
    std::unique_ptr<HttpClient> client;
    HttpRequest request;
};

HostRequest hostRequest(const QString &address, const QString &name, HttpClientOptions options)
{
    const QUrl probe(IpManager::fileURL(address));
    options.baseUrl = probe.adjusted(QUrl::RemovePath).toString();
    HostRequest host{std::make_unique<HttpClient>(std::move(options)), {}};
    host.request.path = probe.path();
    host.request.query = {{QStringLiteral("file_name"), name}};
    return host;
}

// The host's listing of a folder (velmora-host answers it beside the probe).
HostRequest listingRequest(const QString &address, const QString &folder, HttpClientOptions options)
{
    HostRequest host = hostRequest(address, {}, std::move(options));
    host.request.path = QStringLiteral("/auth/generic/offline/list");
    host.request.query = {{QStringLiteral("folder"), folder}};
    return host;
}

QString contentRootOf(const QString &address)
{
    return Constants::joinPath({Environment::localDataDirectory(), QStringLiteral("host-content"), address,
                                DriveFolders::kContentRoot});
}

// The path below the content root, as the host's file service names its files; "" for a path
// outside the copy.
QString nameBelowRoot(const QString &localPath, const QString &address)
{
    const QString root = QDir::cleanPath(contentRootOf(address));
    const QString path = QDir::cleanPath(localPath);
    if (!path.startsWith(root + u'/'))
        return {};
    return path.mid(root.size() + 1);
}

QString etagPathOf(const QString &localPath) { return localPath + QStringLiteral(".etag"); }

QByteArray storedEtag(const QString &localPath)
{
    if (!QFileInfo::exists(localPath))
        return {};
    QFile file(etagPathOf(localPath));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

QByteArray headerOf(const HttpResponse &response, const QByteArray &name)
{
    for (const auto &[key, value] : response.headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// The host's answer is written beside the copy as it arrives (a QSaveFile's temporary file), so
// a large book is never held whole; only an answer that came complete replaces the copy, so a
// read never sees half a file and an answer cut off leaves the old copy (or none) in its place.
class IncomingCopy {
public:
    explicit IncomingCopy(const QString &localPath) : m_file(localPath)
    {
        PrivateFiles::makeDirectory(QFileInfo(localPath).absolutePath());
        if (!m_file.open(QIODevice::WriteOnly))
            throw Failure(QStringLiteral("%1: %2").arg(localPath, m_file.errorString()));
    }

    QIODevice *device() { return &m_file; }

    // The answer came whole: it becomes the copy, with the entity tag it came with.
    void keep(const QByteArray &etag)
    {
        const QString localPath = m_file.fileName();
        if (!m_file.commit())
            throw Failure(QStringLiteral("%1: %2").arg(localPath, m_file.errorString()));
        QFile::remove(etagPathOf(localPath));
        if (!etag.isEmpty()) {
            QSaveFile tag(etagPathOf(localPath));
            if (tag.open(QIODevice::WriteOnly) && tag.write(etag) == etag.size())
                tag.commit();
        }
    }

private:
    QSaveFile m_file; // discarded unless kept
};

// Brings the copy at `localPath` of the host's file `name` up to date, within `deadline`: whether
// the host answered (with the file, with "unchanged", with "no such file" or with another
// status). A host that does not answer leaves the copy as it is (logged), and is not asked again
// for a few seconds.
QCoro::Task<bool> refreshCopy(QString localPath, QString address, QString name,
                              QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever))
{
    try {
        HttpClientOptions options;
        options.connectTimeoutMs = kConnectTimeoutMs;
        options.sendTimeoutMs = kConnectTimeoutMs;
        options.receiveTimeoutMs = kIdleTimeoutMs;
        options.deadlineMs = deadline.isForever() ? kDeadlineMs : int(std::clamp<qint64>(deadline.remainingTime(), 1, kDeadlineMs));
        options.maxBodyBytes = DataFileText::kMaxBytes;
        auto [client, request] = hostRequest(address, name, std::move(options));
        if (const QByteArray etag = storedEtag(localPath); !etag.isEmpty())
            request.headers = {{"If-None-Match", etag}};
        IncomingCopy incoming(localPath);
        request.bodyTo = incoming.device();
        try {
            const HttpResponse response = co_await client->fetch(std::move(request));
            incoming.keep(headerOf(response, "ETag"));
        } catch (const RequestFailure &failure) {
            if (failure.status() == 304)
                co_return true; // the copy is the host's file
            if (failure.status() != 404)
                throw;
            // The host no longer has the file: neither has this PC, as with a drive.
            QFile::remove(localPath);
            QFile::remove(etagPathOf(localPath));
            qCInfo(lcContent).noquote() << "Host" << address << "has no" << name;
        }
        co_return true;
    } catch (const RequestFailure &failure) {
        qCWarning(lcContent).noquote() << "Reading" << name << "from the host" << address
                                       << "failed; the copy on this PC is used:" << failureText(failure);
        // A file too large to copy still came from a host that answers.
        const bool answered = failure.hasResponse() || failure.kind() == RequestFailure::Kind::tooLarge;
        if (!answered)
            silentHost() = {address, QDeadlineTimer(kSilentHostPauseMs)};
        co_return answered;
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << "Reading" << name << "from the host" << address
                                       << "failed; the copy on this PC is used:" << failureText(e);
    }
    co_return false;
}

// The path of the copy of the host's file `name`; "" for a name that would leave the content
// root (never asked for) or without a host.
QString copyPathOf(const QString &name)
{
    if (!HostContent::inUse() || !ContentLink::staysInside(name) || name.contains(u'\\'))
        return {};
    return QDir::cleanPath(contentRootOf(IpManager::hostAddress()) + u'/' + name);
}

// The names the host lists in `folder` that `wanted` accepts, each one plain file name; an empty
// list when the host has no such folder; nothing when it does not answer with a listing (logged).
QCoro::Task<std::optional<QStringList>> hostListing(QString address, QString folder, std::function<bool(const QString &)> wanted)
{
    try {
        HttpClientOptions options = lookupOptions();
        options.maxBodyBytes = kLongestListing;
        auto [client, request] = listingRequest(address, folder, std::move(options));
        const HttpResponse response = co_await client->fetch(std::move(request));
        if (!response.data.is_array())
            throw Failure(QStringLiteral("the listing of %1 is no list of names").arg(folder));
        QStringList names;
        for (const auto &entry : response.data.get_array()) {
            if (!entry.is_string())
                continue;
            const QString name = Json::toQString(entry.get_string());
            if (ContentLink::isPlainName(name) && wanted(name))
                names.append(name);
        }
        co_return names;
    } catch (const RequestFailure &failure) {
        if (failure.status() == 404)
            co_return QStringList(); // the host has no such folder
        qCWarning(lcContent).noquote() << "Listing" << folder << "on the host" << address
                                       << "failed; the copy on this PC is used:" << failureText(failure);
        if (!failure.hasResponse())
            silentHost() = {address, QDeadlineTimer(kSilentHostPauseMs)};
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << "Listing" << folder << "on the host" << address
                                       << "failed; the copy on this PC is used:" << failureText(e);
    }
    co_return std::nullopt;
}

} // namespace

QString HostContent::mirrorTabPath(const QString &address)
{
    return Constants::joinPath({contentRootOf(address), DriveFolders::kOfflineTab});
}

bool HostContent::inUse()
{
    return ConfigReader::config().appType == AppType::serverclient && !IpManager::hostAddress().isEmpty();
}

QString HostContent::fileServiceAddress()
{
    return QUrl(IpManager::fileURL(IpManager::hostAddress())).authority();
}

bool HostContent::serves(const QString &localPath)
{
    return inUse() && !nameBelowRoot(localPath, IpManager::hostAddress()).isEmpty();
}

QString HostContent::copyContentRoot()
{
    return inUse() ? contentRootOf(IpManager::hostAddress()) : QString();
}

QCoro::Task<QString> HostContent::localCopy(QString name)
{
    const QString path = copyPathOf(name);
    if (path.isEmpty())
        co_return QString();
    co_await refresh(path);
    co_return QFileInfo(path).isFile() ? path : QString();
}

QUrl HostContent::driveAddress(const QString &name)
{
    if (!inUse() || !ContentLink::staysInside(name) || name.contains(u'\\'))
        return {};
    QUrl url(IpManager::fileURL(IpManager::hostAddress()));
    QString path = QStringLiteral("/drive");
    for (const QString &segment : name.split(u'/'))
        path += u'/' + QString::fromLatin1(QUrl::toPercentEncoding(segment));
    url.setPath(path, QUrl::StrictMode);
    return url;
}

bool HostContent::isDriveAddress(const QUrl &url)
{
    if (!inUse())
        return false;
    const QUrl host(IpManager::fileURL(IpManager::hostAddress()));
    return url.scheme() == host.scheme() && url.host() == host.host() && url.port() == host.port()
        && url.path().startsWith(QLatin1String("/drive/")) && url.userInfo().isEmpty();
}

QCoro::Task<bool> HostContent::hostHas(QString name)
{
    const QString address = IpManager::hostAddress();
    if (address.isEmpty() || silentHost().pauses(address))
        co_return false;
    try {
        auto [client, request] = hostRequest(address, name, lookupOptions());
        request.method = "HEAD";
        const HttpResponse response = co_await client->fetch(std::move(request));
        co_return response.status == 200;
    } catch (const RequestFailure &failure) {
        // 404: the host has no such file. Any other status is a host that answers, but not
        // with the file (its drive was pulled: 503).
        if (failure.status() != 404)
            qCInfo(lcContent).noquote() << "Host" << address << "-" << name << "-" << failureText(failure);
        if (!failure.hasResponse())
            silentHost() = {address, QDeadlineTimer(kSilentHostPauseMs)};
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << "Host" << address << "-" << name << "-" << failureText(e);
        silentHost() = {address, QDeadlineTimer(kSilentHostPauseMs)};
    }
    co_return false;
}

QCoro::Task<> HostContent::refresh(QString localPath)
{
    const QString address = IpManager::hostAddress();
    const QString name = nameBelowRoot(localPath, address);
    if (!name.isEmpty())
        co_await refreshCopy(localPath, address, name);
}

QCoro::Task<> HostContent::bringUpToDate(QStringList names, QDeadlineTimer deadline)
{
    const QString address = IpManager::hostAddress();
    QStringList paths;
    for (const QString &name : names) {
        if (const QString path = copyPathOf(name); !path.isEmpty())
            paths.append(path);
    }
    for (qsizetype start = 0; inUse() && start < paths.size(); start += kCopiesAtOnce) {
        if (silentHost().pauses(address) || deadline.hasExpired()) {
            qCInfo(lcContent).noquote() << "Host" << address << (deadline.hasExpired() ? "took too long;" : "is silent;")
                                        << paths.size() - start << "copies are left as they are";
            co_return;
        }
        // The tasks start at once and run side by side; each then is waited for in turn.
        std::vector<QCoro::Task<bool>> running;
        for (const QString &path : paths.mid(start, kCopiesAtOnce))
            running.push_back(refreshCopy(path, address, nameBelowRoot(path, address), deadline));
        bool answered = true;
        for (auto &task : running) {
            const bool copied = co_await task;
            answered = copied && answered;
        }
        if (!answered) {
            qCInfo(lcContent).noquote() << "Host" << address << "did not answer;"
                                        << paths.size() - start - qsizetype(running.size()) << "copies are left as they are";
            co_return;
        }
    }
}

QCoro::Task<> HostContent::bringFolderUpToDate(QString folder, std::function<bool(const QString &)> wanted, QDeadlineTimer deadline)
{
    const QString address = IpManager::hostAddress();
    const QString copyFolder = copyPathOf(folder);
    if (copyFolder.isEmpty() || silentHost().pauses(address))
        co_return;
    const std::optional<QStringList> listed = co_await hostListing(address, folder, wanted);
    if (!listed)
        co_return;
    // What the host no longer holds, this PC no longer shows.
    const QDir copy(copyFolder);
    for (const QString &name : copy.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (wanted(name) && !listed->contains(name)) {
            QFile::remove(copy.filePath(name));
            QFile::remove(etagPathOf(copy.filePath(name)));
        }
    }
    if (listed->isEmpty()) {
        copy.rmdir(copyFolder); // only when nothing else is in it: a folder the host lacks is gone here too
        co_return;
    }
    QStringList names;
    for (const QString &name : *listed)
        names.append(folder + u'/' + name);
    co_await bringUpToDate(names, deadline);
}
