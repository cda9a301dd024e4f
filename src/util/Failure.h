#pragma once

#include <QString>

#include <exception>
#include <expected>

// The one failure type of the program. "Fails with the text X" anywhere in the program means a
// thrown Failure carrying X; it is caught where the flow says the failure is handled.
class Failure : public std::exception {
public:
    explicit Failure(QString text);
    const QString &text() const noexcept { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

// Operations that report failure as a value instead of throwing (content file reads, the cipher).
template <class T>
using Either = std::expected<T, QString>;

// The text of whatever was thrown: a Failure's text, a standard exception's message, or a
// generic text for anything else. Used by every guard that logs and goes on.
QString failureText(std::exception_ptr error);
QString failureText(const std::exception &error);
