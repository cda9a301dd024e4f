/*
 * Produces hex secrets and challenges and the keyed hash that answers them, along with a
 * comparison for checking a received answer.
 */
#include "util/PeerProof.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace PeerProof {

namespace {
QByteArray randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(raw.data()),
                                         reinterpret_cast<quint32 *>(raw.data() + raw.size()));
    return raw.toHex();
}
} // namespace

QByteArray newSecret() { return randomHex(32); }

QByteArray newChallenge() { return randomHex(16); }

QByteArray answer(const QByteArray &secret, const QByteArray &challenge)
{
    // Qt takes the message first and the key second. The key is the secret exactly as passed, hex
    // text included, not the bytes it encodes.
    return QMessageAuthenticationCode::hash(challenge, secret, QCryptographicHash::Sha256).toHex();
}

bool sameText(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char differ = 0;
    // Differences gather by OR without an early exit, so a mismatch in the first byte costs as
    // much as one in the last.
    for (qsizetype i = 0; i < a.size(); ++i)
        differ |= static_cast<unsigned char>(a[i] ^ b[i]);
    return differ == 0;
}

} // namespace PeerProof
