#pragma once

#include "state/dashboard/DashboardStates.h"

#include <QCoro/QCoroTask>
#include <boost/json/value.hpp>

// The dashboard shelves of the online mode, from one answer of the profile and content service.
namespace OnlineDashboard {

// GET "/ip/home_category_data" on the profile and content service, signed in with the pupil's
// token; the answer's body. A failed request fails.
QCoro::Task<boost::json::value> request();

// Reads the answer: the subject block (the "subjects" block, else the first) gives the subjects,
// every other block with entries gives a strip. On the way it replaces ContentMgr::allSubjects
// and ContentMgr::subjectCategoriesOnline and sets ContentMgr::extSubCatOnline for each strip's
// category; what was replaced before a failure stays replaced. Fails with a text naming the
// part of the answer that has an unexpected shape.
DashboardLoadedState read(const boost::json::value &body);

} // namespace OnlineDashboard
