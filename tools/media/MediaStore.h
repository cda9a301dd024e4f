#pragma once

#include "HttpServing.h"

#include <QString>

#include <memory>

// Where velmora-media finds the stored bytes of a media file, by its name below the content root
// ("<folder>/<offlineLink>"). The content root on this machine's disk today; a classroom host's
// file service can take its place (same names, same stored bytes, read by ranges) without the
// server noticing.
class MediaStore {
public:
    virtual ~MediaStore() = default;
    // The stored file of that name, or nothing when there is none or the name would leave the
    // content root. Fails with a Failure when the file exists but cannot be opened.
    virtual std::unique_ptr<Serving::ByteSource> open(const QString &name) const = 0;
    // Validators of the stored file (entity tag, date), or nothing when the store has none.
    virtual std::optional<Serving::Validators> validators(const QString &name) const = 0;
    // What the store serves, as its start-up line and the identity check name it.
    virtual QString describe() const = 0;
};

// The content root on this machine.
class LocalMediaStore final : public MediaStore {
public:
    explicit LocalMediaStore(const QString &contentRoot);
    std::unique_ptr<Serving::ByteSource> open(const QString &name) const override;
    std::optional<Serving::Validators> validators(const QString &name) const override;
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
