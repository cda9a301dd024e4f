#pragma once

#include "state/auth/AuthStates.h"

#include <QVariantMap>

// The pupils already registered on this PC, as the existing-pupil dialog finds and shows them.
namespace ExistingUsers {

// Every pupil of box "user" whose record can be read, in store order. A record that cannot be
// read is left out with a log line naming its key, so one damaged record hides nobody else.
QList<KeyedUser> stored();

// Every stored pupil in store order, or only those whose studentName contains the keyword,
// compared without regard to case. Fails with "no_user_found" when the store holds nobody and
// with "no_matching_users_found" when nobody matches.
QList<KeyedUser> find(const QList<KeyedUser> &stored, const QString &keyword);

// One list row: "key", "studentName", "initial" (first character of the name), "classText"
// ("Class 7": the class number of classID; the word alone when the pupil has no class yet) and
// "rollText" ("Roll No : 12").
QVariantMap row(const KeyedUser &pupil);

// The stored pupil with this roll number and this name (trimmed, compared without regard to
// case); nullptr when there is none.
KeyedUser const *sameNameAndRoll(const QList<KeyedUser> &stored, const QString &name, const QString &rollNumber);

} // namespace ExistingUsers
