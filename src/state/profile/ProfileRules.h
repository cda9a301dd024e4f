#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The profile's text rules: how a stored date of birth reads, and the editor's checks.
namespace ProfileRules {

// A stored date of birth as a date: an integer text is milliseconds since 1970-01-01 in local
// time, any other text an ISO date (or date and time); none when neither reads.
std::optional<QDate> getFormattedDateTime(const QString &text);
// That date as a long date of the current locale ("May 17, 1990"); "----" when it does not read.
QString getFormattedDate(const QString &text);
// A chosen date as stored: milliseconds since 1970-01-01 (local midnight) in decimal text.
QString storedDate(const QDate &date);

// The characters the e-mail field accepts, one at a time.
inline const QString kEmailCharacters = QStringLiteral("[A-Za-z0-9@`|._!#$%&'*+/=?^{}~-]");
inline constexpr int kEmailMaxLength = 255;
// The check of Update Profile: a blank e-mail passes; otherwise the trimmed text must start with
// a local part, "@", a domain of letters or digits, a dot and letters. The
// "enter_valid_email" text when it fails.
std::optional<QString> emailError(const QString &email);
// An online account's mobile number ("+91" and ten digits) when not empty must have ten
// characters after its three-character prefix; the "valid_mobile_number" text when not.
std::optional<QString> onlineMobileError(const QString &mobile);

} // namespace ProfileRules
