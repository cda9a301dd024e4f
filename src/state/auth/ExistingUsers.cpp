/*
 * Reads the registered pupils from the store, searches them, turns one into a display row and
 * looks for a pupil with a given name and roll number. The search and the lookup work on a list
 * the caller passes in, such as the one stored() returns, and do not read the store themselves.
 */
#include "state/auth/ExistingUsers.h"

#include "services/database/Database.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "texts/Bilingual.h"
#include "util/text/TextUtils.h"

namespace ExistingUsers {

QList<KeyedUser> stored()
{
    const auto &box = Database::getBox<User>(Boxes::user);
    QList<KeyedUser> pupils;
    for (const QString &key : box.keys()) {
        // The try sits inside the loop, so a Failure skips one key and the rest are still read.
        try {
            if (const auto user = box.get(key))
                pupils.append({key, *user});
        } catch (const Failure &failure) {
            qCWarning(lcState).noquote() << "Left out a stored pupil whose record cannot be read:" << failure.text();
        }
    }
    return pupils;
}

QList<KeyedUser> find(const QList<KeyedUser> &stored, const QString &keyword)
{
    // Tested before the keyword, so an empty store fails even when nothing was typed.
    if (stored.isEmpty())
        throw Failure(Bilingual::noUserFound());
    if (keyword.isEmpty())
        return stored;
    QList<KeyedUser> found;
    const QString wanted = keyword.toLower();
    for (const auto &pupil : stored)
        if (pupil.second.studentName.toLower().contains(wanted))
            found.append(pupil);
    if (found.isEmpty())
        throw Failure(Bilingual::noMatchingUsersFound());
    return found;
}

QVariantMap row(const KeyedUser &pupil)
{
    const User &user = pupil.second;
    const int number = extractInteger(user.classID);
    QString classText = Bilingual::cls();
    // A negative number leaves the word alone; 0 and above is appended after a space.
    if (number >= 0)
        classText += QLatin1Char(' ') + QString::number(number);
    return {{QStringLiteral("key"), pupil.first},
            {QStringLiteral("studentName"), user.studentName},
            {QStringLiteral("initial"), user.studentName.left(1)},
            {QStringLiteral("classText"), classText},
            {QStringLiteral("rollText"), Bilingual::rollNoLabel() + QStringLiteral(" : ") + user.studentRollNo}};
}

// The result points into the caller's list, so it is valid only while that list lives unchanged.
// Roll numbers are compared exactly: "07" and "7" differ. The first match wins.
KeyedUser const *sameNameAndRoll(const QList<KeyedUser> &stored, const QString &name, const QString &rollNumber)
{
    const QString wanted = name.trimmed();
    for (const auto &pupil : stored)
        if (pupil.second.studentRollNo == rollNumber
            && pupil.second.studentName.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return &pupil;
    return nullptr;
}

} // namespace ExistingUsers
