#include "services/decryption/ContentCipher.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <optional>

namespace ContentCipher {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext() { return {EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free}; }

const unsigned char *bytes(const QByteArray &data) { return reinterpret_cast<const unsigned char *>(data.constData()); }

// Strict Base64 (RFC 4648): standard alphabet, padded to a multiple of four characters, "=" only
// at the end, nothing else. Qt's own decoder is several times slower, and class files run to
// tens of MB.
std::optional<QByteArray> fromBase64(const QByteArray &text)
{
    static const auto values = [] {
        std::array<signed char, 256> table{};
        table.fill(-1);
        const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            table[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
        return table;
    }();
    const qsizetype length = text.size();
    if (length % 4 != 0)
        return std::nullopt;
    const int padding = text.endsWith("==") ? 2 : text.endsWith('=') ? 1 : 0;
    QByteArray out(length / 4 * 3 - padding, Qt::Uninitialized);
    const auto *in = reinterpret_cast<const unsigned char *>(text.constData());
    auto *target = reinterpret_cast<unsigned char *>(out.data());
    for (qsizetype i = 0, o = 0; i < length; i += 4) {
        const bool last = i + 4 == length;
        const int a = values[in[i]], b = values[in[i + 1]];
        const int c = last && padding == 2 ? 0 : values[in[i + 2]];
        const int d = last && padding >= 1 ? 0 : values[in[i + 3]];
        if ((a | b | c | d) < 0)
            return std::nullopt;
        const unsigned group = unsigned(a) << 18 | unsigned(b) << 12 | unsigned(c) << 6 | unsigned(d);
        target[o++] = static_cast<unsigned char>(group >> 16);
        if (o < out.size())
            target[o++] = static_cast<unsigned char>(group >> 8);
        if (o < out.size())
            target[o++] = static_cast<unsigned char>(group);
    }
    return out;
}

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
    auto decoded = fromBase64(base64);
    if (!decoded)
        return std::unexpected(QStringLiteral("The content file is not valid Base64 text"));
    if (decoded->isEmpty() || decoded->size() % kBlockSize != 0)
        return std::unexpected(
            QStringLiteral("The encrypted length %1 is not a positive multiple of %2").arg(decoded->size()).arg(kBlockSize));

    // Decrypted in place: class files run to tens of MB.
    QByteArray plain = std::move(*decoded);
    auto *buffer = reinterpret_cast<unsigned char *>(plain.data());
    int written = 0;
    int last = 0;
    auto ctx = newContext();
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv)) != 1
        || EVP_DecryptUpdate(ctx.get(), buffer, &written, buffer, int(plain.size())) != 1)
        return std::unexpected(QStringLiteral("The content cipher failed to decrypt"));
    if (EVP_DecryptFinal_ex(ctx.get(), buffer + written, &last) != 1)
        return std::unexpected(QStringLiteral("Invalid padding: wrong key or vector, or a damaged file"));
    plain.truncate(written + last);
    return plain;
}

} // namespace ContentCipher
