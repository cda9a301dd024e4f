#pragma once

#include "HttpCore.h"

#include <QMap>
#include <boost/json/value.hpp>

namespace Standins {

// The reports server's write proxy: POST "/firebase/call/post?firebaseRoute=<route>" with a
// JSON object body stores the body under the route (a later body for the same route replaces
// it) and answers 200. Callers must send the installation's "Authorization" header when one is
// configured. Control call: GET /__standin/stored → {route: body}.
class ReportsServer final : public Service {
    Q_OBJECT
public:
    explicit ReportsServer(QString authorization, QObject *parent = nullptr);
    // What the server holds, by route.
    QMap<QString, boost::json::value> stored() const { return m_stored; }

protected:
    Response handle(const Request &request) override;
    std::optional<Response> control(const Request &request) override;

private:
    QString m_authorization;
    QMap<QString, boost::json::value> m_stored;
};

} // namespace Standins
