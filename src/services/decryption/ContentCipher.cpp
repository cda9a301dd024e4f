#include "services/decryption/ContentCipher.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace ContentCipher {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext() { return {EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free}; }

const unsigned char *bytes(const QByteArray &data) { return reinterpret_cast<const unsigned char *>(data.constData()); }

// Strict Base64 (RFC 4648): standard alphabet, padded to a multiple of four characters, "=" only
// in the last group, nothing else (no line breaks, no blanks).
//
// One table per position of a four-character group holds the character's six bits already
// shifted to their place, so a group is four look-ups and three ORs; a character outside the
// alphabet sets bit 24, which is collected over a whole piece and tested once.
constexpr std::uint32_t kBadCharacter = 1u << 24;

struct Base64Tables {
    std::array<std::array<std::uint32_t, 256>, 4> shifted{};
    Base64Tables()
    {
        for (auto &table : shifted)
            table.fill(kBadCharacter);
        const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (std::uint32_t i = 0; i < 64; ++i) {
            const auto c = static_cast<unsigned char>(alphabet[i]);
            shifted[0][c] = i << 18;
            shifted[1][c] = i << 12;
            shifted[2][c] = i << 6;
            shifted[3][c] = i;
        }
    }
};

const Base64Tables &base64Tables()
{
    static const Base64Tables tables;
    return tables;
}

// Decodes whole groups that are not the last one of the text ("=" is not allowed in them).
// Writes groups / 4 * 3 bytes plus one byte of slack; false when a character is not Base64.
bool decodeGroups(const unsigned char *in, std::size_t groups, unsigned char *out)
{
    const auto &t = base64Tables().shifted;
    std::uint32_t bad = 0;
    for (std::size_t g = 0; g < groups; ++g, in += 4, out += 3) {
        const std::uint32_t word = t[0][in[0]] | t[1][in[1]] | t[2][in[2]] | t[3][in[3]];
        bad |= word;
        // Three bytes, big-endian, written as four (the buffer has one byte of slack).
        const std::uint32_t bigEndian = qToBigEndian(word << 8);
        std::memcpy(out, &bigEndian, 4);
    }
    return (bad & kBadCharacter) == 0;
}

// Decodes the last group of the text, which may end in one or two "="; the number of bytes
// written, or -1 when the group is not Base64.
int decodeLastGroup(const unsigned char *in, unsigned char *out)
{
    const auto &t = base64Tables().shifted;
    const int padding = in[3] != '=' ? 0 : in[2] != '=' ? 1 : 2;
    const std::uint32_t word = t[0][in[0]] | t[1][in[1]] | (padding == 2 ? 0 : t[2][in[2]]) | (padding >= 1 ? 0 : t[3][in[3]]);
    if (word & kBadCharacter)
        return -1;
    const unsigned char decoded[3] = {static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 8),
                                      static_cast<unsigned char>(word)};
    std::memcpy(out, decoded, size_t(3 - padding));
    return 3 - padding;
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

// Text pieces are decoded in groups of this many characters, so the plain bytes of a group
// are still in the cache when the sink reads them.
constexpr std::size_t kTextBlock = 256 * 1024;

struct Decryptor::State {
    Sink sink;
    CipherContext ctx = newContext();
    QString problem; // the first thing found wrong
    // The last characters seen: the text's last group may hold padding, so the final 4 to 7
    // characters wait until more text comes or the text ends.
    unsigned char tail[8] = {};
    std::size_t tailLength = 0;
    qint64 cipherBytes = 0; // decoded so far
    // Decoded bytes of one block of text (plus the decoder's byte of slack), and their plain
    // bytes (plus the block the cipher holds back).
    std::unique_ptr<unsigned char[]> cipherBuffer = std::make_unique_for_overwrite<unsigned char[]>(kTextBlock / 4 * 3 + 8);
    std::unique_ptr<unsigned char[]> plainBuffer =
        std::make_unique_for_overwrite<unsigned char[]>(kTextBlock / 4 * 3 + 8 + kBlockSize);

    void breakBase64() { problem = QStringLiteral("The content file is not valid Base64 text"); }

    // Decrypts `size` decoded bytes from cipherBuffer and hands the plain ones to the sink.
    void decrypt(std::size_t size)
    {
        cipherBytes += qint64(size);
        if (!problem.isEmpty() || size == 0)
            return;
        int written = 0;
        if (EVP_DecryptUpdate(ctx.get(), plainBuffer.get(), &written, cipherBuffer.get(), int(size)) != 1) {
            problem = QStringLiteral("The content cipher failed to decrypt");
            return;
        }
        if (written > 0)
            sink(reinterpret_cast<const char *>(plainBuffer.get()), std::size_t(written));
    }

    // Decodes and decrypts whole groups that are not the text's last.
    void groups(const unsigned char *text, std::size_t count)
    {
        while (count > 0 && problem.isEmpty()) {
            const std::size_t now = std::min(count, kTextBlock / 4);
            if (!decodeGroups(text, now, cipherBuffer.get())) {
                breakBase64();
                return;
            }
            decrypt(now * 3);
            text += now * 4;
            count -= now;
        }
    }
};

Decryptor::Decryptor(const QByteArray &key, const QByteArray &iv, Sink sink) : m_state(std::make_unique<State>())
{
    m_state->sink = std::move(sink);
    m_state->problem = sizeProblem(key, iv);
    if (m_state->problem.isEmpty()
        && (!m_state->ctx || EVP_DecryptInit_ex(m_state->ctx.get(), EVP_aes_256_cbc(), nullptr, bytes(key), bytes(iv)) != 1))
        m_state->problem = QStringLiteral("The content cipher failed to decrypt");
}

Decryptor::~Decryptor() = default;

bool Decryptor::write(const char *text, std::size_t size)
{
    auto &s = *m_state;
    if (!s.problem.isEmpty())
        return false;
    auto *in = reinterpret_cast<const unsigned char *>(text);
    // Complete the held characters to whole groups; with more text after them they are not the
    // text's last group.
    while (s.tailLength % 4 != 0 && size > 0) {
        s.tail[s.tailLength++] = *in++;
        --size;
    }
    if (size == 0)
        return true;
    s.groups(s.tail, s.tailLength / 4);
    s.tailLength = 0;
    // Hold back the last group (and any characters after the last whole group).
    const std::size_t held = std::min(size, size % 4 == 0 ? 4 : 4 + size % 4);
    s.groups(in, (size - held) / 4);
    std::memcpy(s.tail, in + (size - held), held);
    s.tailLength = held;
    return s.problem.isEmpty();
}

Either<void> Decryptor::finish()
{
    auto &s = *m_state;
    if (s.problem.isEmpty() && s.tailLength % 4 != 0) {
        s.breakBase64();
    } else if (s.problem.isEmpty() && s.tailLength > 0) {
        s.groups(s.tail, s.tailLength / 4 - 1);
        const int last = s.problem.isEmpty() ? decodeLastGroup(s.tail + s.tailLength - 4, s.cipherBuffer.get()) : 0;
        if (last < 0)
            s.breakBase64();
        else
            s.decrypt(std::size_t(last));
    }
    s.tailLength = 0;
    if (!s.problem.isEmpty())
        return std::unexpected(s.problem);
    if (s.cipherBytes == 0 || s.cipherBytes % kBlockSize != 0)
        return std::unexpected(
            QStringLiteral("The encrypted length %1 is not a positive multiple of %2").arg(s.cipherBytes).arg(kBlockSize));
    int last = 0;
    if (EVP_DecryptFinal_ex(s.ctx.get(), s.plainBuffer.get(), &last) != 1)
        return std::unexpected(QStringLiteral("Invalid padding: wrong key or vector, or a damaged file"));
    if (last > 0)
        s.sink(reinterpret_cast<const char *>(s.plainBuffer.get()), std::size_t(last));
    return {};
}

Either<QByteArray> decrypt(const QByteArray &base64, const QByteArray &key, const QByteArray &iv)
{
    QByteArray plain;
    plain.reserve(base64.size() / 4 * 3);
    Decryptor decryptor(key, iv, [&plain](const char *data, std::size_t size) { plain.append(data, qsizetype(size)); });
    decryptor.write(base64.constData(), std::size_t(base64.size()));
    auto done = decryptor.finish();
    if (!done)
        return std::unexpected(done.error());
    return plain;
}

} // namespace ContentCipher
