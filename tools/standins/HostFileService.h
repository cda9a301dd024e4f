#pragma once

#include "HttpCore.h"

namespace Standins {

class Catalogue;

// The host PC's file service of a classroom network (port 5500 in a real classroom):
// GET "/auth/generic/offline/file?file_name=<name>" answers the file of that name from the
// host's content drive: "Tarsel" is the marker (the probe the program sends), a data file name
// is a file of the content tab, anything else a media file below the content root. Names that
// would leave the drive are refused with 400, missing files answered with 404.
class HostFileService final : public Service {
    Q_OBJECT
public:
    explicit HostFileService(const Catalogue &drive, QObject *parent = nullptr);

protected:
    Response handle(const Request &request) override;

private:
    const Catalogue &m_drive;
};

} // namespace Standins
