#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// What follows a new registration, and the rules of the online sign-in's number.
class AuthFunctions {
public:
    // The content drive check (which also gives the installation the drive's language when it
    // has none): when it passes, the next onboarding step; when not, the not-found page with
    // "invalid_content_tab". Failures are logged.
    static QCoro::Task<> validateAndReplace();

    // None when the number is a mobile number (not empty, an integer above 5999999999);
    // otherwise the "valid_mobile_number" text.
    static std::optional<QString> validatePhoneNumber(const QString &number);

    // What the sign-in card's number field says while the pupil types: none when the number is
    // fine, "" when the field is only marked (nothing typed), else the message under the field.
    static std::optional<QString> numberFieldError(const QString &number);

    // The country code every online number carries: the service is sent "91" and the ten digits.
    static inline const QString kCountryCode = QStringLiteral("91");
    static constexpr qint64 kLargestInvalidNumber = 5999999999;
};
