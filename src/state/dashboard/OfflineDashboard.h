#pragma once

#include "services/manager/ContentMgr.h"
#include "state/dashboard/DashboardStates.h"

// The dashboard shelves of the offline modes, assembled from the catalogue maps in memory for
// one pupil's board, language and class.
namespace OfflineDashboard {

// The pupil's subjects (with their tile pictures from the content folder) and one strip per
// extra category of the class content, in its member order. Fails with the static text
// "data_not_found" when the class has no content, and with a text naming the part of the
// catalogue that has an unexpected shape.
DashboardLoadedState assemble(const boost::json::object &classMap, const boost::json::object &allSubjects,
                              const ContentMgr::Selection &selection = ContentMgr::Selection::signedInPupil());

} // namespace OfflineDashboard
