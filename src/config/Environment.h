#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// The second stage of start-up: configuration, path separator and local data directory.
class Environment {
public:
    // Runs ConfigReader::initialize, then sets the separator and the local data directory
    // (the installation directory, from the "instpath" preference or else this user's
    // application data folder, QStandardPaths::AppLocalDataLocation, followed by "localdata").
    static QCoro::Task<> loadEnvironment();

    static const QString &localDataDirectory();
    static void setLocalDataDirectoryForTesting(const QString &directory);
};
