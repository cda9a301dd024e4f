#pragma once

#include "util/constants/ContentFileNames.h"

#include <QCoro/QCoroTask>
#include <QString>

// Manager of the content folder of the standalone mode. The folder the user chooses holds the
// content root ".Tarsel_content"; its "offlinetab" folder holds the data files and the marker
// file "Tarsel.txt" whose presence makes the folder a content folder (DriveFolders names them).
class PathMgr {
public:
    // Start-up step of this manager: getOfflineTabPath(), failures logged, never passed on.
    static QCoro::Task<> init();

    // Validates the stored content folder and sets offlineTabPath(); fails with the static text
    // "invalid_content_path" (leaving offlineTabPath() as it was) when it is not valid.
    static void getOfflineTabPath();

    // Whether `path` holds the marker file. A text that is empty after trimming is invalid
    // without touching the disk; one trailing separator is dropped before the marker is looked
    // up, so a drive root ("E:\", "/") tests the marker directly below it.
    static bool validateContentPath(const QString &path);

    // Accepts a new content folder: fails with "empty_content_path" for an empty text and with
    // "invalid_content_path" for a folder without the marker; otherwise stores it in the
    // installation record and sets offlineTabPath().
    static QCoro::Task<> setOfflineContentPath(const QString &path);

    // Whether the drive carries content for the installation's board (see PathMgr.cpp); fills
    // in the installation's language from the drive when it has none. Never fails.
    static QCoro::Task<bool> verifyOfflineTabwithAppID();

    // <stored folder> + sp + ".Tarsel_content" + sp + "offlinetab", the folder exactly as stored
    // (a trailing separator is kept). "" until a valid folder is known; never cleared in a run.
    static const QString &offlineTabPath();
    // The serverclient mode reads the data files from this PC's copy of the host's content
    // (HostContent): once a host answered, its copy's tab folder is the content tab.
    static void useHostCopy(const QString &tabPath);

    static void resetForTesting();
};
