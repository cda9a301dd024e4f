#pragma once

#include "util/Failure.h"

#include <QNetworkReply>
#include <boost/json/value.hpp>

// A failed web request: the server answered with a status outside 200 to 299 (the failure then
// carries that response: status and decoded body; a redirect is such an answer, never followed),
// a time-out or the request's overall deadline ran out, the answer was larger than the client
// takes, or the connection failed (also after the status line, with the answer incomplete), or
// the client was deleted (closed) while the answer was awaited.
// It is a Failure, so every guard that catches Failure also catches it.
class RequestFailure : public Failure {
public:
    enum class Kind { badResponse, connectTimeout, sendTimeout, receiveTimeout, connection, deadline, tooLarge, closed };

    RequestFailure(Kind kind, QString text, int status = 0, boost::json::value body = nullptr,
                   QNetworkReply::NetworkError networkError = QNetworkReply::NoError);

    Kind kind() const { return m_kind; }
    // Whether the server answered (status and body are then the response's).
    bool hasResponse() const { return m_kind == Kind::badResponse; }
    bool isTimeout() const;
    int status() const { return m_status; }
    // The response body: decoded JSON, other bodies as a JSON string, null when empty.
    const boost::json::value &body() const { return m_body; }
    QNetworkReply::NetworkError networkError() const { return m_networkError; }

private:
    Kind m_kind;
    int m_status;
    boost::json::value m_body;
    QNetworkReply::NetworkError m_networkError;
};
