/*
 * Encrypts media files with AES-256 in counter mode behind a 29-byte header, and decrypts any byte
 * range of them. encryptFile reads the plain file twice, first to derive the initial counter and
 * then to encrypt. For reading, Reader takes the header from the file and gives it to a Decryptor,
 * which checks it and keeps the counter; each later read seeks past the header and decrypts in
 * place.
 */
#include "services/decryption/MediaCipher.h"

#include "util/Failure.h"

#include <QCryptographicHash>
#include <QSaveFile>

#include <openssl/evp.h>

#include <memory>

namespace MediaCipher {

namespace {

// The array also holds a terminating zero, so its users pass the length 4 explicitly.
constexpr char kMagic[] = "VLMM";
constexpr char kVersion = 1;
constexpr qint64 kChunk = 1 << 20;
constexpr int kCheckSize = 8;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Counter mode decrypts with a wrong key without any error; these stored bytes are what lets the
// Decryptor tell that the key differs.
QByteArray keyCheck(const QByteArray &key)
{
    return QCryptographicHash::hash(key + QByteArrayLiteral("velmora media key check"), QCryptographicHash::Sha256)
        .left(kCheckSize);
}

QByteArray header(const QByteArray &counter, const QByteArray &key)
{
    // 4 + 1 + 16 + 8 bytes make the 29 of kHeaderSize, given a 16-byte counter.
    return QByteArray(kMagic, 4) + char(kVersion) + counter + keyCheck(key);
}

// The counter block of the 16-byte block `block` of the plain file.
std::array<unsigned char, 16> counterAt(const std::array<unsigned char, 16> &initial, quint64 block)
{
    auto counter = initial;
    unsigned carry = 0;
    // Adds from the last byte up, carrying as on paper: a counter ending in 00 FF plus block 2
    // gives 0x101 in the last byte, so it ends in 01 01. A carry out of byte 0 is dropped, so the
    // sum wraps at 128 bits.
    for (int i = 15; i >= 0; --i) {
        const unsigned sum = counter[size_t(i)] + unsigned(block & 0xFF) + carry;
        counter[size_t(i)] = static_cast<unsigned char>(sum);
        carry = sum >> 8;
        block >>= 8;
    }
    return counter;
}

CipherContext startCtr(const QByteArray &key, const unsigned char *counter)
{
    // OpenSSL takes a bare pointer and reads 32 bytes from it, so the size must be checked before.
    if (key.size() != 32)
        throw Failure(QStringLiteral("The media key must have 32 bytes"));
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx
        || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ctr(), nullptr,
                              reinterpret_cast<const unsigned char *>(key.constData()), counter) != 1)
        throw Failure(QStringLiteral("The media cipher cannot be started"));
    return ctx;
}

// Works in place and moves the context's key stream on, so the chunks of one file must pass
// through the same context in order.
void apply(EVP_CIPHER_CTX *ctx, QByteArray &data)
{
    int written = 0;
    auto *bytes = reinterpret_cast<unsigned char *>(data.data());
    if (EVP_EncryptUpdate(ctx, bytes, &written, bytes, int(data.size())) != 1 || written != data.size())
        throw Failure(QStringLiteral("The media cipher failed"));
}

QString fileError(const QFileDevice &file)
{
    return QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
}

} // namespace

QByteArray deriveKey(const QString &passPhrase)
{
    return QCryptographicHash::hash(QByteArrayLiteral("velmora media key v1:") + passPhrase.toUtf8(),
                                    QCryptographicHash::Sha256);
}

bool isMediaHeader(QByteArrayView head)
{
    // The size test comes first because first(4) and at(4) need five bytes. The key check is not
    // looked at, so a true result does not mean that a given key fits.
    return head.size() >= 5 && head.first(4) == QByteArrayView(kMagic, 4) && head.at(4) == kVersion;
}

bool isMediaFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isMediaHeader(file.read(5));
}

void encryptFile(const QString &plainPath, const QString &encryptedPath, const QByteArray &key)
{
    QFile in(plainPath);
    if (!in.open(QIODevice::ReadOnly))
        throw Failure(fileError(in));

    // First pass: the initial counter from the key and the whole plain file.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(key + QByteArrayLiteral("velmora media counter"));
    if (!hash.addData(&in))
        throw Failure(fileError(in));
    const QByteArray counter = hash.result().left(16);

    // QSaveFile replaces the target only in commit(), so a throw before that leaves an existing
    // file as it was.
    QSaveFile out(encryptedPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(header(counter, key)) != kHeaderSize)
        throw Failure(fileError(out));
    auto ctx = startCtr(key, reinterpret_cast<const unsigned char *>(counter.constData()));
    // Hashing left the file at its end; without the rewind the loop would find nothing to encrypt.
    in.seek(0);
    while (!in.atEnd()) {
        QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw Failure(fileError(in));
        apply(ctx.get(), chunk);
        if (out.write(chunk) != chunk.size())
            throw Failure(fileError(out));
    }
    if (!out.commit())
        throw Failure(fileError(out));
}

Decryptor::Decryptor(QByteArrayView head, const QByteArray &key, const QString &name) : m_key(key)
{
    // This size check keeps at(4) and the slice of bytes 21 to 28 within the header.
    if (head.size() < kHeaderSize || !head.startsWith(QByteArrayView(kMagic, 4)))
        throw Failure(QStringLiteral("%1 is not an encrypted media file").arg(name));
    if (head.at(4) != kVersion)
        throw Failure(QStringLiteral("%1 has an unknown media format version %2").arg(name).arg(int(head.at(4))));
    if (head.sliced(21, kCheckSize) != QByteArrayView(keyCheck(key)))
        throw Failure(QStringLiteral("%1 was encrypted with another pass phrase").arg(name));
    std::copy_n(head.constData() + 5, 16, m_counter.begin());
}

void Decryptor::apply(qint64 plainOffset, char *data, qint64 length) const
{
    if (length <= 0)
        return;
    // The key stream of a block cannot start in its middle: run the cipher over the bytes of
    // the first block that lie before the offset, then over the data.
    const auto counter = counterAt(m_counter, quint64(plainOffset / 16));
    auto ctx = startCtr(m_key, counter.data());
    if (const int skip = int(plainOffset % 16)) {
        unsigned char lead[16] = {};
        int written = 0;
        if (EVP_EncryptUpdate(ctx.get(), lead, &written, lead, skip) != 1)
            throw Failure(QStringLiteral("The media cipher failed"));
    }
    auto *bytes = reinterpret_cast<unsigned char *>(data);
    while (length > 0) {
        // OpenSSL takes an int length, so a long range goes through in pieces of at most kChunk.
        const int piece = int(std::min<qint64>(length, kChunk));
        int written = 0;
        if (EVP_EncryptUpdate(ctx.get(), bytes, &written, bytes, piece) != 1 || written != piece)
            throw Failure(QStringLiteral("The media cipher failed"));
        bytes += piece;
        length -= piece;
    }
}

Reader::Reader(const QString &path, const QByteArray &key) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw Failure(fileError(m_file));
    // A file shorter than the header gives a short read, which the Decryptor refuses, so m_size
    // below is not negative.
    m_decryptor.emplace(m_file.read(kHeaderSize), key, path);
    m_size = m_file.size() - kHeaderSize;
}

QByteArray Reader::read(qint64 offset, qint64 length)
{
    if (offset < 0 || length <= 0 || offset >= m_size)
        return {};
    // With 100 plain bytes, offset 90 and length 50 become 10 bytes, read from file position 119.
    length = std::min(length, m_size - offset);
    if (!m_file.seek(kHeaderSize + offset))
        throw Failure(fileError(m_file));
    QByteArray data = m_file.read(length);
    // A short read, as when the file was cut after opening, fails instead of returning fewer bytes
    // than the range promises.
    if (data.size() != length)
        throw Failure(fileError(m_file));
    m_decryptor->apply(offset, data.data(), length);
    return data;
}

} // namespace MediaCipher
