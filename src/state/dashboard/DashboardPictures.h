#pragma once

#include "state/dashboard/DashboardStates.h"

#include <QCoro/QCoroTask>
#include <QStringList>

// The pictures the dashboard and the screens behind it show, for a classroom PC that reads them
// from its copy of the host's files: that copy only holds what was asked for, so the pictures
// are asked for before the shelves are shown.
namespace DashboardPictures {

// The pictures' paths below the content root, each named by the picture rules: every tile's
// picture, each subject's video and simulation list thumbnails, and the book and audio book
// thumbnails all subjects share. No name twice; a tile or subject without a picture adds none.
QStringList names(const DashboardLoadedState &loaded);

// Brings the copies of those pictures up to date from the classroom host (nothing without one).
// Never fails: a host that does not answer leaves the copies as they are.
QCoro::Task<> bringUpToDate(const DashboardLoadedState &loaded);

} // namespace DashboardPictures
