/*
 * Builds fixed model objects by value and keeps no state, so a test and a separate process that
 * pass the same arguments get equal data.
 */
#pragma once

#include "models/Content.h"
#include "models/Subject.h"
#include "models/User.h"
#include "models/category/Category.h"

// The pupil, subjects and items the usage recording tests and their writer process use.
namespace UsageFixtures {

inline User pupil(const QString &classID = QStringLiteral("6"))
{
    User user;
    user.id = QStringLiteral("u1");
    user.fullName = QStringLiteral("Asha Rao");
    user.boardID = QStringLiteral("cbse");
    user.classID = classID;
    user.language = QStringLiteral("english");
    return user;
}

inline Subject subject(const QString &id)
{
    // With id "maths" the fields after the icon are "MATHS", "mat" and "maths"; an id of three
    // characters or fewer is its own third field.
    return Subject{QStringLiteral("icon.png"), id.toUpper(), id.left(3), id, 0xFF336699};
}

inline Content item(const QString &id)
{
    Content content;
    content.id = id;
    content.name = QStringLiteral("Item ") + id;
    content.topicName = QStringLiteral("Fractions");
    content.topicId = QStringLiteral("t_fractions");
    return content;
}

inline Category category(const QString &id) { return Category{std::nullopt, id, QString()}; }

} // namespace UsageFixtures
