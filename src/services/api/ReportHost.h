#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// Where the usage records go: straight to the reports server ("reports_base_url"), or to a
// classroom host whose velmora-host keeps them and forwards them when the internet is there.
// The installation setting "report_host" (configuration/installation.json) decides:
//   absent or ""  "classroom" in serverclient mode, "off" otherwise
//   "classroom"   the classroom host this PC takes its content from (its address as checked
//                 at start-up or typed on the host address screen); none in other modes
//   "off"         the reports server directly (a school with internet at every desk)
//   an address    that host ("192.168.1.10", or with a port, "192.168.1.10:5600"), so that
//                 standalone PCs may use a host for reports alone
// A relay is spoken to exactly as the reports server (same write proxy, routes, bodies and
// "Authorization"), on the host's port 5500.
namespace ReportHost {

inline const QString kSetting = QStringLiteral("report_host");
inline constexpr int kPort = 5500;
// What a relay answers 200 to while it takes reports.
inline const QString kReadyPath = QStringLiteral("/reports/relay");

// Whether this installation sends its records to a relay.
bool relayed();
// The base address of the reports client: the relay's ("http://<host>:5500"; "" while a
// classroom host is not known yet) or "reports_base_url".
QString baseUrl();
// Whether the relay answers now (a quick GET of kReadyPath answered 200). Never fails.
QCoro::Task<bool> relayAnswers();

} // namespace ReportHost
