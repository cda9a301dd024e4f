#include "services/decryption/MediaCipher.h"

#include "util/Failure.h"

#include <QCryptographicHash>
#include <QSaveFile>

#include <openssl/evp.h>

#include <memory>

namespace MediaCipher {

namespace {

constexpr char kMagic[] = "VLMM";
constexpr char kVersion = 1;
constexpr qint64 kChunk = 1 << 20;
constexpr int kCheckSize = 8;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray keyCheck(const QByteArray &key)
{
    return QCryptographicHash::hash(key + QByteArrayLiteral("velmora media key check"), QCryptographicHash::Sha256)
        .left(kCheckSize);
}

QByteArray header(const QByteArray &counter, const QByteArray &key)
{
    return QByteArray(kMagic, 4) + char(kVersion) + counter + keyCheck(key);
}

// The counter block of the 16-byte block `block` of the plain file.
std::array<unsigned char, 16> counterAt(const std::array<unsigned char, 16> &initial, quint64 block)
{
    auto counter = initial;
    unsigned carry = 0;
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
    if (key.size() != 32)
        throw Failure(QStringLiteral("The media key must have 32 bytes"));
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx
        || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ctr(), nullptr,
                              reinterpret_cast<const unsigned char *>(key.constData()), counter) != 1)
        throw Failure(QStringLiteral("The media cipher cannot be started"));
    return ctx;
}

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

bool isMediaFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == QByteArray(kMagic, 4) + char(kVersion);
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

    QSaveFile out(encryptedPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(header(counter, key)) != kHeaderSize)
        throw Failure(fileError(out));
    auto ctx = startCtr(key, reinterpret_cast<const unsigned char *>(counter.constData()));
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

Reader::Reader(const QString &path, const QByteArray &key) : m_file(path), m_key(key)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw Failure(fileError(m_file));
    const QByteArray head = m_file.read(kHeaderSize);
    if (head.size() != kHeaderSize || !head.startsWith(QByteArray(kMagic, 4)))
        throw Failure(QStringLiteral("%1 is not an encrypted media file").arg(path));
    if (head.at(4) != kVersion)
        throw Failure(QStringLiteral("%1 has an unknown media format version %2").arg(path).arg(int(head.at(4))));
    if (head.mid(21, kCheckSize) != keyCheck(key))
        throw Failure(QStringLiteral("%1 was encrypted with another pass phrase").arg(path));
    std::copy_n(head.constData() + 5, 16, m_counter.begin());
    m_size = m_file.size() - kHeaderSize;
}

QByteArray Reader::read(qint64 offset, qint64 length)
{
    if (offset < 0 || length <= 0 || offset >= m_size)
        return {};
    length = std::min(length, m_size - offset);
    const qint64 blockStart = offset - offset % 16;
    if (!m_file.seek(kHeaderSize + blockStart))
        throw Failure(fileError(m_file));
    QByteArray data = m_file.read(offset - blockStart + length);
    if (data.size() != offset - blockStart + length)
        throw Failure(fileError(m_file));
    const auto counter = counterAt(m_counter, quint64(blockStart / 16));
    auto ctx = startCtr(m_key, counter.data());
    apply(ctx.get(), data);
    return data.mid(offset - blockStart);
}

} // namespace MediaCipher
