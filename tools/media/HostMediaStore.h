#pragma once

#include "MediaStore.h"

#include <QString>

#include <optional>
#include <string>

// A classroom host's file service (velmora-host) as velmora-media's store: a pupil's PC without
// the drive plays the host's lessons. The stored (encrypted) file is read from the host by byte
// ranges over kept-alive connections, exactly as the local store reads the disk, so decryption
// and everything the player sees stay the same.
//
// Each file opened asks the host once for its size and validators (HEAD); every range read
// after that carries the host's entity tag (or date) as If-Range, so a file the host replaced
// meanwhile fails the read instead of mixing two versions in one stream. A host that does not
// answer, answers otherwise than asked, or goes away in the middle fails the read with a
// Failure within the time-outs below: the player then loses the stream as when a drive is
// pulled, never waits without end.
class HostMediaStore final : public MediaStore {
public:
    // address: "<host>" or "<host>:<port>" (an IPv6 host in brackets), the host file service's
    // port when none is given; nothing when it is not such an address.
    static std::optional<HostMediaStore> forAddress(const QString &address);

    std::optional<StoredMedia> open(const QString &name) const override;
    // The host's file service address: a service started for one host is never taken for one
    // serving another host or a local drive.
    QString describe() const override;

    // A classroom network answers within these; a longer silence means the host has gone.
    static constexpr int kConnectTimeoutSeconds = 3;
    static constexpr int kReadTimeoutSeconds = 10;

private:
    HostMediaStore(std::string host, int port) : m_host(std::move(host)), m_port(port) {}

    std::string m_host;
    int m_port;
};
