#include "Forwarder.h"

#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <QUrl>

#include <httplib.h>

#include <ifaddrs.h>
#include <netdb.h>

#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kNetworkLook = std::chrono::seconds(60);
constexpr int kRowsPerRead = 200;
// Rows the reports server took leave the store together, one commit for this many: should the
// host stop before, they are sent again and land on the same routes.
constexpr size_t kRemovalBatch = 256;
// Refusals in a row after which a try ends: a server that refuses everything (a wrong token,
// an outage behind a working front) is asked again at the next try, not row after row now.
constexpr int kRefusalsInARow = 20;

// The machine's interface addresses, as one text that changes when any of them does.
std::string networkAddresses()
{
    std::set<std::string> addresses;
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0)
        return {};
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || (entry->ifa_addr->sa_family != AF_INET && entry->ifa_addr->sa_family != AF_INET6))
            continue;
        char host[NI_MAXHOST] = {};
        const socklen_t length = entry->ifa_addr->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
        if (::getnameinfo(entry->ifa_addr, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) == 0)
            addresses.insert(std::string(entry->ifa_name) + ' ' + host);
    }
    ::freeifaddrs(list);
    std::string joined;
    for (const auto &address : addresses)
        joined += address + '\n';
    return joined;
}

} // namespace

Forwarder::Forwarder(ReportStore &store, const RelaySettings &settings)
    : m_store(store), m_settings(settings), m_nextPost(Clock::now()), m_thread([this] { run(); })
{
}

Forwarder::~Forwarder()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wakeup.notify_all();
    m_thread.join();
}

void Forwarder::wake()
{
    {
        std::lock_guard lock(m_mutex);
        m_woken = true;
    }
    m_wakeup.notify_all();
}

bool Forwarder::stopping()
{
    std::lock_guard lock(m_mutex);
    return m_stop;
}

void Forwarder::run()
{
    std::string addresses = networkAddresses();
    auto nextTry = Clock::now();
    auto nextLook = Clock::now() + kNetworkLook;
    for (;;) {
        if (Clock::now() >= nextTry) {
            const std::string result = forwardAll();
            try {
                m_store.setState("last_forward_ms", std::to_string(QDateTime::currentMSecsSinceEpoch()));
                m_store.setState("last_forward_result", result);
            } catch (const std::exception &error) {
                std::fprintf(stderr, "velmora-host: %s\n", error.what());
            }
            nextTry = Clock::now() + std::chrono::seconds(m_settings.retrySeconds);
        }
        std::unique_lock lock(m_mutex);
        m_wakeup.wait_until(lock, std::min(nextTry, nextLook), [this] { return m_stop || m_woken; });
        if (m_stop)
            return;
        if (m_woken) {
            m_woken = false;
            nextTry = Clock::now();
        }
        if (Clock::now() >= nextLook) {
            lock.unlock();
            nextLook = Clock::now() + kNetworkLook;
            // A cable plugged in, a new address from the school's router: the internet may be there now.
            if (std::string now = networkAddresses(); now != addresses) {
                addresses = std::move(now);
                nextTry = Clock::now();
            }
        }
    }
}

bool Forwarder::awaitTurn()
{
    std::unique_lock lock(m_mutex);
    const auto now = Clock::now();
    const auto turn = std::max(m_nextPost, now);
    // A turn that is due goes at once: even a wait that ends at once costs the thread its place
    // on the processor.
    if (m_stop || (turn > now && m_wakeup.wait_until(lock, turn, [this] { return m_stop; })))
        return false;
    m_nextPost = turn + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / m_settings.forwardPerSecond));
    return true;
}

std::string Forwarder::forwardAll()
{
    const QUrl base(QString::fromStdString(m_settings.reportsUrl));
    const std::string origin = base.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString().toStdString();
    const std::string path = base.path().toStdString() + "/firebase/call/post";
    httplib::Client client(origin);
    client.set_connection_timeout(5);
    client.set_write_timeout(5);
    client.set_read_timeout(15);
    client.set_keep_alive(true);
    // The client writes a request's head and body apart: with Nagle's rule each body would wait
    // for the server's delayed acknowledgement, some 40 ms a post.
    client.set_tcp_nodelay(true);
    if (base.scheme() == QLatin1String("https") && QFile::exists(QStringLiteral("/etc/ssl/certs/ca-certificates.crt")))
        client.set_ca_cert_path("/etc/ssl/certs/ca-certificates.crt");
    const httplib::Headers headers{{"Authorization", m_settings.reportsToken}};

    long long sent = 0;
    long long refused = 0;
    int lastRefusal = 0;
    int refusedInARow = 0;
    // Rows that failed in this try are not asked for again in it: each is read once, oldest first.
    std::set<std::string> tried;
    std::vector<std::string> taken;
    const auto removeTaken = [&] {
        if (!taken.empty())
            m_store.forwarded(taken);
        taken.clear();
    };
    try {
        // Whatever way the try ends, what the server took leaves the store.
        const auto removeAtEnd = qScopeGuard([&] {
            try {
                removeTaken();
            } catch (const std::exception &error) {
                std::fprintf(stderr, "velmora-host: forwarding: %s\n", error.what());
            }
        });
        for (;;) {
            const auto rows = m_store.waiting(kRowsPerRead + int(tried.size()));
            bool any = false;
            for (const auto &row : rows) {
                if (tried.count(row.route))
                    continue;
                any = true;
                if (!awaitTurn())
                    return "stopped";
                const auto answer = client.Post((path + "?firebaseRoute=" + httplib::detail::encode_query_param(row.route)).c_str(),
                                                headers, row.body, "application/json");
                if (!answer) {
                    return "reports server unreachable (" + httplib::to_string(answer.error()) + "); " + std::to_string(sent) +
                           " forwarded";
                }
                if (answer->status == 200) {
                    taken.push_back(row.route);
                    if (taken.size() >= kRemovalBatch)
                        removeTaken();
                    ++sent;
                    refusedInARow = 0;
                } else {
                    tried.insert(row.route);
                    ++refused;
                    lastRefusal = answer->status;
                    if (++refusedInARow >= kRefusalsInARow)
                        return std::to_string(sent) + " forwarded, stopped after " + std::to_string(refusedInARow) +
                               " refusals (answered " + std::to_string(lastRefusal) + ")";
                }
            }
            if (!any)
                break;
            removeTaken(); // before the next read, which must not give them again
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "velmora-host: forwarding: %s\n", error.what());
        return "store failed; " + std::to_string(sent) + " forwarded";
    }
    if (refused > 0)
        return std::to_string(sent) + " forwarded, " + std::to_string(refused) + " kept (answered " + std::to_string(lastRefusal) + ")";
    return "ok " + std::to_string(sent);
}
