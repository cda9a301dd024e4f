/*
 * Picks the next page after the content drive check and judges a typed phone number. Both number
 * checks share one parser and one limit, so they agree on which numbers pass.
 */
#include "state/auth/AuthFunctions.h"

#include "util/ServiceLocator.h"
#include "services/manager/PathMgr.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "texts/Bilingual.h"
#include "state/router/AppRouter.h"
#include "state/router/StartupRouting.h"

QCoro::Task<> AuthFunctions::validateAndReplace()
{
    try {
        // A failure in the check or in the onboarding step is rethrown at its co_await, so it
        // reaches the handler below instead of leaving the coroutine.
        const bool sameInstallation = co_await PathMgr::verifyOfflineTabwithAppID();
        if (sameInstallation)
            co_await OnboardFunctions::replaceRoute();
        else
            sl().get<AppRouter>().replace(Route::Error404,
                                          QVariantMap{{QStringLiteral("message"), Bilingual::invalidContentTab()}});
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << failureText(e);
    }
}

namespace {

// The number as an integer (an optional sign and digits, as the field's digits are), or none.
std::optional<qint64> numberValue(const QString &number)
{
    bool ok = false;
    const qint64 value = number.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

std::optional<QString> AuthFunctions::validatePhoneNumber(const QString &number)
{
    const auto value = numberValue(number);
    // The limit itself is refused: 5999999999 fails and 6000000000 passes. Text that is no
    // integer, or that overflows 64 bits, has no value and fails too.
    if (!number.isEmpty() && value && *value > kLargestInvalidNumber)
        return std::nullopt;
    return Bilingual::validMobileNumber();
}

std::optional<QString> AuthFunctions::numberFieldError(const QString &number)
{
    if (number.isEmpty())
        return QString();
    const auto value = numberValue(number);
    if (!value)
        return QStringLiteral("Invalid number format.");
    if (*value <= kLargestInvalidNumber)
        return QStringLiteral("Please enter a valid mobile number.");
    // Whatever validatePhoneNumber refuses was answered above, so this gives none.
    return validatePhoneNumber(number);
}
