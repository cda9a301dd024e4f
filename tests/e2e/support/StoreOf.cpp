/*
 * Points the test process at the profile's data folder before the database loads, runs the change,
 * then resets the database.
 */
#include "support/StoreOf.h"

#include "config/Environment.h"
#include "services/database/Database.h"

#include <QDir>

void withStoreOf(const AppDriver &app, const std::function<void()> &change)
{
    Environment::setLocalDataDirectoryForTesting(QDir(app.profileDir()).filePath(QStringLiteral("install/localdata")));
    Database::loadAdapters();
    change();
    Database::resetForTesting();
}
