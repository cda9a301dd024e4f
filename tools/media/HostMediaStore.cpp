#include "HostMediaStore.h"

#include "HostFileService.h"
#include "SafePath.h"

#include "util/Failure.h"

#include <QUrl>

#include <cstring>

namespace {

std::unique_ptr<httplib::Client> clientFor(const std::string &host, int port)
{
    auto client = std::make_unique<httplib::Client>(host, port);
    client->set_keep_alive(true);
    client->set_connection_timeout(HostMediaStore::kConnectTimeoutSeconds);
    client->set_read_timeout(HostMediaStore::kReadTimeoutSeconds);
    client->set_write_timeout(HostMediaStore::kReadTimeoutSeconds);
    // The target is percent-encoded here, whole; the library must not touch it again.
    client->set_url_encode(false);
    return client;
}

// "<file path>?file_name=<name>", the name percent-encoded as one value ("/" too).
std::string fileTarget(const QString &name)
{
    return std::string(Serving::HostFileService::kFilePath) + "?file_name=" + QUrl::toPercentEncoding(name).toStdString();
}

QString hostFailure(const QString &host, const QString &name, const QString &what)
{
    return QStringLiteral("the classroom host %1 %2 (reading %3)").arg(host, what, name);
}

// The stored file on the host, read range by range on one kept-alive connection. Used by one
// answer of the server at a time (the library hands each answer to one worker thread).
class HostFileSource final : public Serving::ByteSource {
public:
    HostFileSource(std::unique_ptr<httplib::Client> client, QString hostName, QString name, qint64 size,
                   std::string condition)
        : m_client(std::move(client)), m_hostName(std::move(hostName)), m_name(std::move(name)), m_size(size),
          m_target(fileTarget(m_name)), m_condition(std::move(condition))
    {
    }
    qint64 size() const override { return m_size; }

    void readAt(qint64 offset, char *out, qint64 length) override
    {
        if (length <= 0)
            return;
        httplib::Headers headers{{"Range", "bytes=" + std::to_string(offset) + '-' + std::to_string(offset + length - 1)}};
        if (!m_condition.empty())
            headers.emplace("If-Range", m_condition);
        int status = 0;
        qint64 received = 0;
        const auto result = m_client->Get(
            m_target, headers,
            [&status](const httplib::Response &response) {
                // Only the part asked for is taken: a whole file (the host's copy changed, so
                // If-Range no longer holds) or an error page ends the exchange here.
                status = response.status;
                return status == 206;
            },
            [&](const char *data, size_t size) {
                if (received + qint64(size) > length)
                    return false;
                std::memcpy(out + received, data, size);
                received += qint64(size);
                return true;
            });
        if (status != 0 && status != 206)
            throw Failure(hostFailure(m_hostName, m_name,
                                      status == 200 ? QStringLiteral("has another version of the file now")
                                                    : QStringLiteral("answered %1").arg(status)));
        if (!result)
            throw Failure(hostFailure(m_hostName, m_name,
                                      QStringLiteral("stopped answering: %1").arg(QString::fromStdString(httplib::to_string(result.error())))));
        if (received != length)
            throw Failure(hostFailure(m_hostName, m_name, QStringLiteral("sent %1 bytes of %2").arg(received).arg(length)));
    }

private:
    std::unique_ptr<httplib::Client> m_client;
    QString m_hostName;
    QString m_name;
    qint64 m_size;
    std::string m_target;
    std::string m_condition; // the If-Range value: the host's entity tag, else its date
};

} // namespace

std::optional<HostMediaStore> HostMediaStore::forAddress(const QString &address)
{
    const QUrl url(QStringLiteral("http://") + address, QUrl::StrictMode);
    if (address.isEmpty() || !url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || !url.path().isEmpty()
        || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    return HostMediaStore(url.host().toStdString(), url.port(Serving::HostFileService::kDefaultPort));
}

QString HostMediaStore::describe() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QString::fromStdString(m_host));
    url.setPort(m_port);
    url.setPath(QString::fromLatin1(Serving::HostFileService::kFilePath));
    return url.toString();
}

std::optional<StoredMedia> HostMediaStore::open(const QString &name) const
{
    // A name that would leave the content root is refused here already: it never goes out.
    if (!Serving::isPlainRelativeName(name))
        return std::nullopt;
    auto client = clientFor(m_host, m_port);
    const QString hostName = describe();
    const auto head = client->Head(fileTarget(name));
    if (!head)
        throw Failure(hostFailure(hostName, name,
                                  QStringLiteral("does not answer: %1").arg(QString::fromStdString(httplib::to_string(head.error())))));
    if (head->status == 404)
        return std::nullopt;
    if (head->status != 200)
        throw Failure(hostFailure(hostName, name, QStringLiteral("answered %1").arg(head->status)));
    bool sized = false;
    const qint64 size = QByteArray::fromStdString(head->get_header_value("Content-Length")).toLongLong(&sized);
    if (!sized || size < 0)
        throw Failure(hostFailure(hostName, name, QStringLiteral("gave no size")));

    std::optional<Serving::Validators> validators;
    if (head->has_header("ETag") || head->has_header("Last-Modified"))
        validators = Serving::Validators{head->get_header_value("ETag"), head->get_header_value("Last-Modified")};
    std::string condition = validators ? (validators->etag.empty() ? validators->lastModified : validators->etag) : std::string();
    return StoredMedia{std::make_unique<HostFileSource>(std::move(client), hostName, name, size, std::move(condition)),
                       std::move(validators)};
}
