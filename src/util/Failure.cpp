/*
 * Keeps each failure's text twice, so that what() can return a pointer into bytes the exception
 * itself owns.
 */
#include "util/Failure.h"

Failure::Failure(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}

QString failureText(const std::exception &error)
{
    if (auto failure = dynamic_cast<const Failure *>(&error))
        return failure->text();
    return QString::fromUtf8(error.what());
}

QString failureText(std::exception_ptr error)
{
    // Rethrowing reveals the type behind the pointer; a null one must not be rethrown and gets the
    // generic text.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return failureText(e);
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}
