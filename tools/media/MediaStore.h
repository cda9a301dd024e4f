#pragma once

#include "HttpServing.h"

#include <QString>

#include <memory>
#include <optional>

// One stored media file as a store hands it out: its bytes, read by ranges, and the validators
// of that same version of the file (entity tag, date), when the store has them.
struct StoredMedia {
    std::unique_ptr<Serving::ByteSource> bytes;
    std::optional<Serving::Validators> validators;
};

// Where velmora-media finds the stored bytes of a media file, by its name below the content root
// ("<folder>/<offlineLink>"): the content root on this machine's disk (LocalMediaStore), or a
// classroom host's file service (HostMediaStore) with the same names and the same stored bytes.
class MediaStore {
public:
    virtual ~MediaStore() = default;
    // The stored file of that name, or nothing when there is none or the name would leave the
    // content root. Fails with a Failure when the file exists but cannot be read (on a host: the
    // host does not answer).
    virtual std::optional<StoredMedia> open(const QString &name) const = 0;
    // What the store serves, as its start-up line and the identity check name it.
    virtual QString describe() const = 0;
};

// The content root on this machine.
class LocalMediaStore final : public MediaStore {
public:
    explicit LocalMediaStore(const QString &contentRoot);
    std::optional<StoredMedia> open(const QString &name) const override;
    QString describe() const override { return m_root; }
    bool isValid() const { return !m_root.isEmpty(); }

private:
    QString m_root; // canonical
};

// The plain bytes of a stored media file: decrypted on the fly when it is in the drive's media
// format, passed through as stored otherwise (a drive may carry plain media). Fails with a
// Failure when the file is encrypted with another key.
std::unique_ptr<Serving::ByteSource> plainMedia(std::unique_ptr<Serving::ByteSource> stored, const QByteArray &key,
                                                const QString &name);
