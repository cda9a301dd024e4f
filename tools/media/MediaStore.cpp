/*
 * Opens files below a local content root and turns stored bytes into plain ones. plainMedia reads
 * the header once and either hands the source back or wraps it in DecryptedMedia, which decrypts
 * whatever range is asked for.
 */
#include "MediaStore.h"

#include "SafePath.h"

#include "services/decryption/MediaCipher.h"

#include <QByteArray>

namespace {

class DecryptedMedia final : public Serving::ByteSource {
public:
    DecryptedMedia(std::unique_ptr<Serving::ByteSource> stored, MediaCipher::Decryptor decryptor)
        : m_stored(std::move(stored)), m_decryptor(std::move(decryptor))
    {
    }
    qint64 size() const override { return m_stored->size() - MediaCipher::kHeaderSize; }
    void readAt(qint64 offset, char *out, qint64 length) override
    {
        // Callers count from the first plain byte, so plain offset 0 lies right after the header.
        // The decryptor is given the plain offset and works on the buffer in place.
        m_stored->readAt(MediaCipher::kHeaderSize + offset, out, length);
        m_decryptor.apply(offset, out, length);
    }

private:
    std::unique_ptr<Serving::ByteSource> m_stored;
    MediaCipher::Decryptor m_decryptor;
};

} // namespace

LocalMediaStore::LocalMediaStore(const QString &contentRoot) : m_root(Serving::canonicalRoot(contentRoot)) {}

std::optional<StoredMedia> LocalMediaStore::open(const QString &name) const
{
    const auto path = Serving::resolveBelow(m_root, name);
    if (!path)
        return std::nullopt;
    return StoredMedia{std::make_unique<Serving::LocalFileSource>(*path), Serving::Validators::ofFile(*path)};
}

std::unique_ptr<Serving::ByteSource> plainMedia(std::unique_ptr<Serving::ByteSource> stored, const QByteArray &key,
                                                const QString &name)
{
    // A file too short for a header cannot be encrypted media; the check also keeps the read below
    // inside the file.
    if (stored->size() < MediaCipher::kHeaderSize)
        return stored;
    QByteArray head(MediaCipher::kHeaderSize, Qt::Uninitialized);
    stored->readAt(0, head.data(), head.size());
    if (!MediaCipher::isMediaHeader(head))
        return stored;
    return std::make_unique<DecryptedMedia>(std::move(stored), MediaCipher::Decryptor(head, key, name));
}
