/*
 * Checks the registration inputs, hands their limits to the screens and builds the pupil record.
 * The checks return a text and change nothing; newUser runs none of them, so the caller has to run
 * them first.
 */
#include "state/auth/RegistrationForm.h"

#include "texts/Bilingual.h"

namespace RegistrationForm {

namespace {

QVariantMap ruleMap(const InputRule &rule)
{
    return {{QStringLiteral("characters"), QString::fromLatin1(rule.characters)},
            {QStringLiteral("maxLength"), rule.maxLength}};
}

} // namespace

QVariantMap inputRules()
{
    return {{QStringLiteral("name"), ruleMap(kName)},
            {QStringLiteral("rollNumber"), ruleMap(kRollNumber)},
            {QStringLiteral("mobile"), ruleMap(kMobile)}};
}

QString nameError(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Bilingual::emptyName();
    // Counted after trimming: " Al " leaves two characters and is refused, "Ali" passes.
    if (trimmed.size() < 3)
        return Bilingual::enterValidName();
    return {};
}

QString rollNumberError(const QString &rollNumber)
{
    return rollNumber.trimmed().isEmpty() ? Bilingual::emptyRollNumber() : QString();
}

QString mobileError(const QString &mobile)
{
    // Only the length is tested here; the characters an input accepts are set by kMobile. Empty
    // passes because the number is optional.
    return !mobile.isEmpty() && mobile.size() != 10 ? Bilingual::validMobileNumber() : QString();
}

User newUser(const QString &name, const QString &rollNumber, const QString &mobile, const QString &state,
             const QString &district)
{
    User user;
    user.fullName = name.trimmed();
    user.studentName = user.fullName;
    // Stored as given: the trimming in rollNumberError serves its check only.
    user.studentRollNo = rollNumber;
    user.mobile = mobile;
    user.state = state;
    user.district = district;
    return user;
}

QString shownOrDash(const QString &value) { return value.isEmpty() ? QStringLiteral("-") : value; }

} // namespace RegistrationForm
