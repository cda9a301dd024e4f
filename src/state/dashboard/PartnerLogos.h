#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

// The partner logos the dashboard header shows: the pictures in the "config" folder of the
// content root.
namespace PartnerLogos {

// The folder's direct entries whose names end in an image extension (jpg, jpeg, png, gif, bmp,
// webp, in any case), in the order the file system lists them; nothing when there is no
// content folder or the folder does not exist.
std::optional<QStringList> list();

// On a classroom PC the content root is the copy of the host's files, which holds only what was
// asked for: the host's logo folder is brought up to date there first (the host lists it), so
// list() finds the host's logos as a PC with the drive finds its own. Elsewhere there is
// nothing to do. Never fails.
QCoro::Task<> bringUpToDate();

} // namespace PartnerLogos
