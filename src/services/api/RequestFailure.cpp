/*
 * Stores what is known of a failed web request and counts the overall deadline as a time-out
 * alongside the connect, send and receive limits.
 */
#include "services/api/RequestFailure.h"

RequestFailure::RequestFailure(Kind kind, QString text, int status, boost::json::value body,
                               QNetworkReply::NetworkError networkError)
    : Failure(std::move(text)), m_kind(kind), m_status(status), m_body(std::move(body)), m_networkError(networkError)
{
}

bool RequestFailure::isTimeout() const
{
    return m_kind == Kind::connectTimeout || m_kind == Kind::sendTimeout || m_kind == Kind::receiveTimeout
        || m_kind == Kind::deadline;
}
