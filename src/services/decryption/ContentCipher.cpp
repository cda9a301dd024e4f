#include "services/decryption/ContentCipher.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <memory>

namespace ContentCipher {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext() { return {EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free}; }

const unsigned char *bytes(const QByteArray &data) { return reinterpret_cast<const unsigned char *>(data.constData()); }

QString sizeProblem(const QByteArray &key, const QByteArray &iv)
{
    if (key.size() != kKeySize)
        return QStringLiteral("The content key must have %1 bytes, not %2").arg(kKeySize).arg(key.size());
    if (iv.size() != kBlockSize)
        return QStringLiteral("The initialisation vector must have %1 characters, not %2").arg(kBlockSize).arg(iv.size());
    return {};
}

} // namespace

QByteArray deriveKey(const QString &passPhrase)
{
    return QCryptographicHash::hash(passPhrase.toUtf8(), QCryptographicHash::Sha256).toHex().left(kKeySize);
}

QByteArray deriveIv(const QString &initVector)
{
    QByteArray iv;
    iv.reserve(initVector.size());
    for (const QChar c : initVector)
        iv.append(char(c.unicode() & 0xFF));
    return iv;
}

QByteArray encrypt(const QByteArray &plain, const QByteArray &key, const QByteArray &iv)
{
    if (const QString problem = sizeProblem(key, iv); !problem.isEmpty())
        throw Failure(problem);
    QByteArray out(plain.size() + kBlockSize, Qt::Uninitialized);
    auto *target = reinterpret_cast<unsigned char *>(out.data());
    int written = 0;
    int last = 0;
    auto ctx = newContext();
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv)) != 1
        || EVP_EncryptUpdate(ctx.get(), target, &written, bytes(plain), int(plain.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), target + written, &last) != 1)
        throw Failure(QStringLiteral("The content cipher failed to encrypt"));
    out.truncate(written + last);
    return out.toBase64();
}

Either<QByteArray> decrypt(const QByteArray &base64, const QByteArray &key, const QByteArray &iv)
{
    if (const QString problem = sizeProblem(key, iv); !problem.isEmpty())
        return std::unexpected(problem);
    auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return std::unexpected(QStringLiteral("The content file is not valid Base64 text"));
    const QByteArray &cipherText = decoded.decoded;
    if (cipherText.isEmpty() || cipherText.size() % kBlockSize != 0)
        return std::unexpected(
            QStringLiteral("The encrypted length %1 is not a positive multiple of %2").arg(cipherText.size()).arg(kBlockSize));

    QByteArray plain(cipherText.size(), Qt::Uninitialized);
    auto *target = reinterpret_cast<unsigned char *>(plain.data());
    int written = 0;
    int last = 0;
    auto ctx = newContext();
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv)) != 1
        || EVP_DecryptUpdate(ctx.get(), target, &written, bytes(cipherText), int(cipherText.size())) != 1)
        return std::unexpected(QStringLiteral("The content cipher failed to decrypt"));
    if (EVP_DecryptFinal_ex(ctx.get(), target + written, &last) != 1)
        return std::unexpected(QStringLiteral("Invalid padding: wrong key or vector, or a damaged file"));
    plain.truncate(written + last);
    return plain;
}

} // namespace ContentCipher
