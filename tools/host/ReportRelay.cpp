/*
 * Admits and answers the HTTP requests that bring reports to the host. A POST passes the token
 * check on its head, then the checks on its route and body, and only then reaches the store, whose
 * outcome picks the status. The handler holds a reference to the store, so the store must outlive
 * the listener's use of it.
 */
#include "ReportRelay.h"

#include "RelayRecord.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace ReportRelay {

// A length difference sets a bit no later byte can clear, and the loop has no early exit. With
// "abcd" against "ab" the index runs 0, 1, 0, 1, staying inside the token.
bool tokenMatches(std::string_view offered, std::string_view token)
{
    unsigned char difference = offered.size() == token.size() ? 0 : 1;
    for (size_t i = 0; i < offered.size(); ++i)
        difference |= (unsigned char)(offered[i] ^ token[i % std::max<size_t>(1, token.size())]);
    // An empty token matches nothing, not even an empty header.
    return difference == 0 && !token.empty();
}

namespace {

void answer(httplib::Response &response, int status, const std::string &route = {})
{
    response.status = status;
    if (status == 200)
        response.set_content(boost::json::serialize(boost::json::object{{"status", "success"}, {"route", route}}), "application/json");
    else
        response.set_content(status == 400   ? "Bad Request\n"
                             : status == 507 ? "Insufficient Storage\n"
                                             : "Internal Server Error\n",
                             "text/plain");
}

} // namespace

void install(Serving::Listener &listener, ReportStore &store, std::string pupilToken)
{
    listener.admit({"POST", kPostPath, kMaxBodyBytes, [token = std::move(pupilToken)](const Serving::RequestHead &head) {
                        const auto offered = head.header("Authorization");
                        return offered && tokenMatches(*offered, token) ? 0 : 401;
                    }});
    listener.Post(kPostPath, [&store](const httplib::Request &request, httplib::Response &response) {
        const std::string route = request.get_param_value("firebaseRoute");
        const auto parsed = RelayRecord::parseRoute(route);
        // get_param_value gives the first of repeated parameters, so a repeated route is refused.
        if (!parsed || request.get_param_value_count("firebaseRoute") != 1)
            return answer(response, 400);
        boost::system::error_code error;
        const auto body = boost::json::parse(request.body, error);
        if (error || !body.is_object())
            return answer(response, 400);
        // The body is stored as it came; the parse above only checks it.
        switch (store.deliver(route, request.body)) {
        case ReportStore::Outcome::Stored:
        case ReportStore::Outcome::AlreadyHeld: return answer(response, 200, route);
        case ReportStore::Outcome::DiskFull: return answer(response, 507);
        case ReportStore::Outcome::Failed: return answer(response, 500);
        }
    });
    listener.Get(kReadyPath, [](const httplib::Request &, httplib::Response &response) {
        response.set_content(R"({"relay":"on"})", "application/json");
    });
}

} // namespace ReportRelay
