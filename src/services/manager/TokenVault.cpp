#include "services/manager/TokenVault.h"

#include "util/Log.h"

#include <QCoro/QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>
#include <qt6keychain/keychain.h>

#include <optional>

namespace {

// How a keyring job ended.
struct JobEnd {
    QKeychain::Error error = QKeychain::NoError;
    QString errorText;
    QString data; // a read's secret
};

// Runs a keyring job to its end; nothing when the keyring has not answered in time. The job is
// deleted once it ends, even when that is after the wait has given up on it: the keyring
// answers the job itself, and deleting it earlier would leave that answer a dangling job.
QCoro::Task<std::optional<JobEnd>> run(QKeychain::Job *job)
{
    job->setAutoDelete(false);
    // Never a plain file beside the store when the keyring is missing: this run's memory is the
    // fallback.
    job->setInsecureFallback(false);
    // Listening before the job starts, so that an answer given at once is not missed.
    auto finished = qCoro(job, &QKeychain::Job::finished, TokenVault::kAnswerTime);
    job->start();
    const auto answered = co_await std::move(finished);
    if (!answered) {
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        co_return std::nullopt;
    }
    JobEnd end{job->error(), job->errorString(), {}};
    if (const auto *reading = qobject_cast<QKeychain::ReadPasswordJob *>(job))
        end.data = reading->textData();
    job->deleteLater();
    co_return end;
}

// Says the keyring is unavailable and what that means for the pupil; the job's error text
// names the reason (no session bus, no Secret Service, locked) and never a secret.
void logUnavailable(const std::optional<JobEnd> &end, const QString &pupilId, const QString &consequence)
{
    const QString why = end ? end->errorText
                            : QStringLiteral("no answer in %1 s").arg(TokenVault::kAnswerTime.count());
    qCWarning(lcSession).noquote() << QStringLiteral("The keyring is unavailable (%1): the sign-in of %2 %3")
                                          .arg(why, pupilId, consequence);
}

QString encode(const SignInTokens &tokens)
{
    const QJsonObject entry{{QStringLiteral("token"), tokens.access}, {QStringLiteral("refreshToken"), tokens.refresh}};
    return QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
}

std::optional<SignInTokens> decode(const QString &secret)
{
    const QJsonDocument document = QJsonDocument::fromJson(secret.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject entry = document.object();
    return SignInTokens{entry.value(QStringLiteral("token")).toString(),
                        entry.value(QStringLiteral("refreshToken")).toString()};
}

} // namespace

TokenVault::TokenVault(QString service) : m_service(std::move(service)) {}

TokenVault &TokenVault::program()
{
    static TokenVault vault;
    return vault;
}

QCoro::Task<SignInTokens> TokenVault::read(QString pupilId)
{
    if (const auto kept = m_memory.constFind(pupilId); kept != m_memory.cend())
        co_return *kept;
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(pupilId);
    const auto end = co_await run(job);
    if (end && end->error == QKeychain::EntryNotFound)
        co_return SignInTokens{};
    if (!end || end->error != QKeychain::NoError) {
        logUnavailable(end, pupilId, QStringLiteral("is not known to this run"));
        co_return SignInTokens{};
    }
    const auto tokens = decode(end->data);
    if (!tokens) {
        qCWarning(lcSession).noquote() << "The keyring's entry for" << pupilId << "is not a sign-in; it is ignored";
        co_return SignInTokens{};
    }
    DeveloperLog::addSecret(tokens->access);
    DeveloperLog::addSecret(tokens->refresh);
    co_return *tokens;
}

QCoro::Task<TokenVault::Place> TokenVault::write(QString pupilId, SignInTokens tokens)
{
    DeveloperLog::addSecret(tokens.access);
    DeveloperLog::addSecret(tokens.refresh);
    m_memory.insert(pupilId, tokens);
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(pupilId);
    job->setTextData(encode(tokens));
    const auto end = co_await run(job);
    if (end && end->error == QKeychain::NoError)
        co_return Place::keyring;
    logUnavailable(end, pupilId, QStringLiteral("is kept in memory for this run only"));
    co_return Place::memory;
}

QCoro::Task<> TokenVault::remove(QString pupilId)
{
    m_memory.remove(pupilId);
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(pupilId);
    const auto end = co_await run(job);
    if (end && (end->error == QKeychain::NoError || end->error == QKeychain::EntryNotFound))
        co_return;
    logUnavailable(end, pupilId, QStringLiteral("is forgotten by this run; the keyring keeps whatever it held"));
}
