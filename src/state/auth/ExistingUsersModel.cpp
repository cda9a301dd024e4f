/*
 * Turns pupils into list rows by way of ExistingUsers::row.
 */
#include "state/auth/ExistingUsersModel.h"

#include "state/auth/ExistingUsers.h"

ExistingUsersModel::ExistingUsersModel(QObject *parent)
    : ListModelBase({"key", "studentName", "initial", "classText", "rollText"}, parent)
{
}

void ExistingUsersModel::setPupils(const QList<KeyedUser> &pupils)
{
    QList<QVariantList> rows;
    for (const auto &pupil : pupils) {
        const QVariantMap row = ExistingUsers::row(pupil);
        // A row carries its values without names, so this order must match the names given to the
        // constructor; a swap would show one value under another's name.
        rows.append({row.value(QStringLiteral("key")), row.value(QStringLiteral("studentName")),
                     row.value(QStringLiteral("initial")), row.value(QStringLiteral("classText")),
                     row.value(QStringLiteral("rollText"))});
    }
    replaceRows(std::move(rows));
}

#include "moc_ExistingUsersModel.cpp"
