/*
 * Converts dates of birth between stored text, date and display text, and checks the editor's
 * e-mail and mobile number. The checks return no value when the input passes and the message to
 * show when it does not.
 */
#include "state/profile/ProfileRules.h"

#include "texts/Bilingual.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace ProfileRules {

std::optional<QDate> getFormattedDateTime(const QString &text)
{
    bool isNumber = false;
    // Integers are tried first, and a negative one is a date before 1970: in UTC "-86400000" reads
    // as 1969-12-31.
    const qint64 ms = text.toLongLong(&isNumber);
    if (isNumber)
        return QDateTime::fromMSecsSinceEpoch(ms).date();
    for (const auto format : {Qt::ISODateWithMs, Qt::ISODate}) {
        const QDateTime dateTime = QDateTime::fromString(text.trimmed(), format);
        if (dateTime.isValid())
            return dateTime.date();
    }
    const QDate date = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (date.isValid())
        return date;
    return std::nullopt;
}

QString getFormattedDate(const QString &text)
{
    const auto date = getFormattedDateTime(text);
    return date ? QLocale().toString(*date, QStringLiteral("MMMM d, yyyy")) : QStringLiteral("----");
}

QString storedDate(const QDate &date) { return QString::number(date.startOfDay().toMSecsSinceEpoch()); }

std::optional<QString> emailError(const QString &email)
{
    if (email.trimmed().isEmpty())
        return std::nullopt;
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9`|.!#$%&'*=?^_{}~+,\\-./]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
    if (pattern.match(email.trimmed()).hasMatch())
        return std::nullopt;
    return Bilingual::enterValidEmail();
}

std::optional<QString> onlineMobileError(const QString &mobile)
{
    // "+91" and ten digits leave ten characters; a bare ten-digit number leaves seven and fails.
    // Only the length counts.
    if (mobile.isEmpty() || mobile.mid(3).size() == 10)
        return std::nullopt;
    return Bilingual::validMobileNumber();
}

} // namespace ProfileRules
