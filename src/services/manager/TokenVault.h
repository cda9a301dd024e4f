#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>

#include <chrono>

// A pupil's two backend tokens: the access token requests carry and the refresh token that
// renews it.
struct SignInTokens {
    QString access;
    QString refresh;
    bool isEmpty() const { return access.isEmpty() && refresh.isEmpty(); }
    bool operator==(const SignInTokens &) const = default;
};

// Where the pupils' sign-in tokens are kept: the desktop's keyring (the Secret Service, through
// QtKeychain) when one answers, else this run's memory only. The pupil's record in the store
// never receives them: the store is a file anyone with the disk can copy, the keyring is locked
// with the desktop account.
//
// A keyring that does not answer (no session bus, no Secret Service, a locked keyring that
// nobody unlocks) costs the pupil nothing for this run: the tokens stay in memory and the
// sign-in goes on; the log says the keyring is unavailable, never what the tokens are. The next
// run has no tokens for that pupil unless a keyring took them by then.
//
// Every operation answers; none fails. The keyring's jobs run one after another in the order
// they were started (QtKeychain queues them), so a removal followed by a new sign-in ends with
// the new tokens.
class TokenVault {
public:
    enum class Place { keyring, memory };

    // service: the name the entries are filed under in the keyring; one entry per pupil, keyed
    // by the pupil's id.
    explicit TokenVault(QString service = kService);

    // The pupil's tokens: this run's copy when it has one, else the keyring's; empty when
    // neither holds any. Tokens read are masked in the developer log from then on.
    QCoro::Task<SignInTokens> read(QString pupilId);
    // Keeps the pupil's tokens, in the keyring when it takes them, in memory for this run
    // either way; answers where they are kept beyond this run (keyring) or not (memory).
    QCoro::Task<Place> write(QString pupilId, SignInTokens tokens);
    // Forgets the pupil's tokens: this run's copy at once (before the first suspension, so a
    // caller that does not await sees them gone), then the keyring's entry.
    QCoro::Task<> remove(QString pupilId);

    // The program's vault.
    static TokenVault &program();
    // Forgets this run's copies, as a new run would start (tests).
    void forgetRunMemory() { m_memory.clear(); }

    static inline const QString kService = QStringLiteral("org.velmora.Velmora");
    // How long a keyring job may take before the keyring counts as not answering: long enough
    // for a person to type the keyring's password at its prompt.
    static constexpr std::chrono::seconds kAnswerTime{30};

private:
    QString m_service;
    QHash<QString, SignInTokens> m_memory;
};
