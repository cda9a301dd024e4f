#pragma once

#include <QStringList>

#include <optional>

// The partner logos the dashboard header shows: the pictures in the "config" folder of the
// content root.
namespace PartnerLogos {

// The folder's direct entries whose names end in an image extension (jpg, jpeg, png, gif, bmp,
// webp, in any case), in the order the file system lists them; nothing when there is no
// content folder or the folder does not exist.
std::optional<QStringList> list();

} // namespace PartnerLogos
