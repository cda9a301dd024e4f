/*
 * Secrets are stored as byte needles grouped by prefix and length, and codes in a table of their
 * own. A scan looks up the text at each prefix occurrence, then runs a separate pass for codes,
 * and merges both into one list ordered by offset. Secrets and codes have to be added before the
 * scan that should find them.
 */
#include "SecretScan.h"

#include <QByteArrayMatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

QByteArray SecretScan::percentEncoded(const QString &text) { return QUrl::toPercentEncoding(text); }

QByteArray SecretScan::jsonEscaped(const QString &text)
{
    // A JSON text of one string, its brackets and quotes taken off.
    QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // The array of one string is written as ["ab"], six bytes: skipping two and keeping 6 - 4 = 2
    // leaves ab.
    return json.mid(2, json.size() - 4);
}

void SecretScan::addSecret(const QString &kind, const QString &secret)
{
    if (secret.size() < kMinimumSecretLength)
        return;
    ++m_secretCount;
    const QList<std::pair<QByteArray, QString>> forms{
        {secret.toUtf8(), kind},
        {percentEncoded(secret), kind + QStringLiteral(" (percent-encoded)")},
        {jsonEscaped(secret), kind + QStringLiteral(" (JSON-escaped)")},
    };
    QSet<QByteArray> added;
    for (const auto &[bytes, formKind] : forms) {
        if (added.contains(bytes))
            continue; // a secret of plain letters and digits has one form for all three
        added.insert(bytes);
        // With at least six characters, each form has more than kPrefix bytes, so its key is a
        // full prefix. Adding the same bytes again under another kind replaces the earlier kind.
        m_needles[bytes.left(kPrefix)][bytes.size()].insert(bytes, formKind);
    }
}

void SecretScan::addCode(const QString &kind, const QString &code)
{
    if (!code.isEmpty())
        m_codes.insert(code, kind);
}

QList<SecretScan::Finding> SecretScan::scan(const QByteArray &bytes) const
{
    QList<Finding> findings;
    for (auto it = m_needles.constBegin(); it != m_needles.constEnd(); ++it) {
        const QByteArrayMatcher prefix(it.key());
        // Moves on by one byte, not by the prefix length, so overlapping occurrences are tried
        // too.
        for (qsizetype at = prefix.indexIn(bytes); at >= 0; at = prefix.indexIn(bytes, at + 1)) {
            for (auto byLength = it.value().constBegin(); byLength != it.value().constEnd(); ++byLength) {
                if (at + byLength.key() > bytes.size())
                    continue;
                // Wraps the scanned bytes without copying them; the key is needed only during this
                // look-up.
                const auto kind = byLength.value().constFind(QByteArray::fromRawData(bytes.constData() + at, byLength.key()));
                if (kind != byLength.value().constEnd())
                    findings.append({*kind, at});
            }
        }
    }
    if (!m_codes.isEmpty()) {
        // A code as a value: otp=123456, "otp": "123456", otp%3D123456, \"otp\":\"123456\".
        static const QRegularExpression asValue(QStringLiteral(R"((?:[=:"']|%3[dDaA]|%22)\s*(\d{4,10})(?!\d))"));
        const QString text = QString::fromLatin1(bytes); // one character per byte: offsets stay
        for (auto match = asValue.globalMatch(text); match.hasNext();) {
            const auto found = match.next();
            if (const auto kind = m_codes.constFind(found.captured(1)); kind != m_codes.constEnd())
                findings.append({*kind, found.capturedStart(1)});
        }
    }
    // The hashes give their entries in no fixed order, and the codes were appended last.
    std::sort(findings.begin(), findings.end(), [](const Finding &a, const Finding &b) { return a.offset < b.offset; });
    return findings;
}
