#pragma once

#include "models/User.h"

#include <QString>
#include <QVariantMap>

// The offline registration form's rules: which characters each input accepts and how long it may
// be, the checks run when the pupil signs up, the pupil record it creates and how the
// confirmation dialog shows optional values.
namespace RegistrationForm {

struct InputRule {
    const char *characters; // one accepted character, as a pattern
    int maxLength;
};
inline constexpr InputRule kName{"[0-9a-zA-Z ]", 40};
inline constexpr InputRule kRollNumber{"[0-9]", 15};
inline constexpr InputRule kMobile{"[0-9]", 10};

// {"name" | "rollNumber" | "mobile": {"characters", "maxLength"}} for the screens.
QVariantMap inputRules();

// The message shown under an input, or "" when it passes. Name: required, at least three
// characters after trimming. Roll number: required. Mobile number: empty or exactly ten.
QString nameError(const QString &name);
QString rollNumberError(const QString &rollNumber);
QString mobileError(const QString &mobile);

// The new pupil: both names the trimmed name, the roll and mobile numbers, the state and district
// chosen ("" for none); every other field at its default.
User newUser(const QString &name, const QString &rollNumber, const QString &mobile, const QString &state,
             const QString &district);

// An optional value in the confirmation table: "-" when empty.
QString shownOrDash(const QString &value);

} // namespace RegistrationForm
