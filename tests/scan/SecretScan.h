#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Looks for secrets in the bytes of logs and artifacts: each secret in its plain form, its
// percent-encoded form (as in a URL or a form body) and its JSON-escaped form (as in a logged
// request body). Short codes (one-time passwords) are looked for only where they stand as a
// value (after "=", ":" or a quote, or their encoded forms): their digits alone turn up in any
// timestamp or count. A finding names the kind of the secret and where it is, never the secret.
class SecretScan {
public:
    struct Finding {
        QString kind;  // what the secret is, and in which form it was found
        qsizetype offset = 0;
    };

    // A secret of this kind; empty and very short texts are ignored (they would match anywhere).
    void addSecret(const QString &kind, const QString &secret);
    // A short numeric code of this kind.
    void addCode(const QString &kind, const QString &code);
    qsizetype secretCount() const { return m_secretCount; }
    qsizetype codeCount() const { return m_codes.size(); }

    QList<Finding> scan(const QByteArray &bytes) const;

    // The three forms of a text.
    static QByteArray percentEncoded(const QString &text);
    static QByteArray jsonEscaped(const QString &text);

    static constexpr qsizetype kMinimumSecretLength = 6;

private:
    static constexpr qsizetype kPrefix = 4;
    // Needle → kind, by length, by the needle's first kPrefix bytes: the bytes are searched for
    // each prefix once, and where one occurs the text that follows is looked up among the
    // needles of each length that start with it (thousands of tokens cost a few look-ups).
    QHash<QByteArray, QHash<qsizetype, QHash<QByteArray, QString>>> m_needles;
    QHash<QString, QString> m_codes; // code → kind
    qsizetype m_secretCount = 0;
};
