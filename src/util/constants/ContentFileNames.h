#pragma once

#include <QString>

// The folders of a content drive: the content root below the chosen folder, its content tab
// with the data files, and the marker file whose presence in the tab makes a folder a drive.
namespace DriveFolders {
inline const QString kContentRoot = QStringLiteral(".Tarsel_content");
inline const QString kOfflineTab = QStringLiteral("offlinetab");
inline const QString kMarker = QStringLiteral("Tarsel.txt");
} // namespace DriveFolders

// The names of the data files in the content tab of a drive. The paths of this installation's
// files (services/content/EndpointConstants.h) join the same namespace; the names alone stay
// here, where the publisher's tool reads them too.
namespace EndpointConstants {

inline const QString kBoardsFile = QStringLiteral("BoardsDB.txt");
inline const QString kClassesFile = QStringLiteral("classes.txt");
inline const QString kLanguageFile = QStringLiteral("LanguageDB.txt");
inline const QString kStreamsFile = QStringLiteral("Streams.txt");
inline const QString kAppLanguageFile = QStringLiteral("AppLanguage.txt");
inline const QString kAllSubjectsFile = QStringLiteral("allsubjects.txt");
inline const QString kHowTheAppWorksFile = QStringLiteral("howZeltoWorks.txt");

// A class id or a language as part of a file name: fails when it holds a path separator, which
// would make the name point outside its folder; returns it unchanged otherwise.
const QString &fileNamePart(const QString &part);

// File names of a class's data files for a class id and a language; fail when either holds a
// path separator.
QString classFileName(const QString &classID, const QString &language);
QString classSearchFileName(const QString &classID);
// "Class<classID>Hindi_questions.txt" for "hindi", "Class<classID>questions.txt" otherwise.
QString questionFileName(const QString &classID, const QString &language);

} // namespace EndpointConstants
