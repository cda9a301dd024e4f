/*
 * Keeps the last JSON object posted for each route in memory, and hands the whole collection to
 * tests through the control call. handle checks path, method, authorization, route and body in
 * that order, and a request that fails one of them leaves m_stored unchanged.
 */
#include "ReportsServer.h"

#include "AccountService.h"

#include <boost/json.hpp>

namespace Standins {

ReportsServer::ReportsServer(QString authorization, QObject *parent)
    : Service(QStringLiteral("reports"), parent), m_authorization(std::move(authorization))
{
}

Response ReportsServer::handle(const Request &request)
{
    if (request.path != QLatin1String("/firebase/call/post"))
        return Response::error(404, QStringLiteral("not-found"));
    if (request.method != "POST")
        return Response::error(405, QStringLiteral("method-not-allowed"));
    if (!authorized(request, m_authorization))
        return Response::error(401, QStringLiteral("auth/unauthorized"));
    const QString route = request.queryValue(QStringLiteral("firebaseRoute"));
    if (route.isEmpty())
        return Response::error(400, QStringLiteral("reports/missing-route"));
    const auto body = request.json();
    // An empty or unreadable body arrives as null and is refused here together with arrays and
    // plain values.
    if (!body.is_object())
        return Response::error(400, QStringLiteral("reports/body-must-be-an-object"));
    m_stored.insert(route, body);
    return Response::json(200, boost::json::object{{"status", "success"}, {"route", route.toStdString()}});
}

std::optional<Response> ReportsServer::control(const Request &request)
{
    if (request.path.mid(kControlPrefix.size()) != QLatin1String("stored"))
        return std::nullopt;
    boost::json::object stored;
    // QMap iterates in key order, so the answer lists the routes sorted, not in order of arrival.
    for (auto it = m_stored.cbegin(); it != m_stored.cend(); ++it)
        stored[it.key().toStdString()] = it.value();
    return Response::json(200, stored);
}

} // namespace Standins
