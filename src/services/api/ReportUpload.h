#pragma once

#include "models/LocalReport.h"

#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

// What the reports server receives of a usage record: the write proxy's path, the two routes a
// record is stored under, and the upload body. Pure functions; the pass that sends them is
// RemoteApiService::syncReports (ReportSync.cpp).
namespace ReportUpload {

// The write proxy, below the reports client's base address ("reports_base_url").
inline const QString syncApiPost = QStringLiteral("/firebase/call/post");

// The two routes of a record whose time stamp is t; both are keyed by the time stamp, so a
// record sent again lands on the same place.
QString syncEndpointRawUsage(const QString &ngoID, const QString &appID, const QString &timestamp);
QString syncEndpointUnprocessedRawUsage(const QString &ngoID, const QString &appID, const QString &timestamp);

// A JSON value in the text form the server takes: texts as they are, integers in decimal, a
// real number always with its decimal point ("0.0", "0.46"), null as "null".
QString textOf(const boost::json::value &value);

// The upload body of a record: every value of its JSON form as text, plus "app_id" and
// "project_id", trimmed to what its content type reports (a practice record's mastery becomes a
// whole percentage). Nothing for a record whose content type is not uploaded ("unset").
std::optional<boost::json::object> body(const LocalReport &record, const QString &appID, const QString &projectID);

} // namespace ReportUpload
