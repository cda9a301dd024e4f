#pragma once

#include <QString>

// The data files of the content tab (PathMgr::offlineTabPath()). Each path builder returns the
// tab path, the separator and the file name; class files take the signed-in pupil's `classID`
// and `language` as they are (empty before the pupil has chosen them).
namespace EndpointConstants {

inline const QString kBoardsFile = QStringLiteral("BoardsDB.txt");
inline const QString kClassesFile = QStringLiteral("classes.txt");
inline const QString kLanguageFile = QStringLiteral("LanguageDB.txt");
inline const QString kStreamsFile = QStringLiteral("Streams.txt");
inline const QString kAppLanguageFile = QStringLiteral("AppLanguage.txt");
inline const QString kAllSubjectsFile = QStringLiteral("allsubjects.txt");
inline const QString kHowTheAppWorksFile = QStringLiteral("howZeltoWorks.txt");

// File names of a class's data files for a class id and a language; fail when either holds a
// path separator.
QString classFileName(const QString &classID, const QString &language);
QString classSearchFileName(const QString &classID);
// "Class<classID>Hindi_questions.txt" for "hindi", "Class<classID>questions.txt" otherwise.
QString questionFileName(const QString &classID, const QString &language);

// offlineTabPath + sp.
QString prefix();

QString boardDB();
QString classesDB();
QString languageDB();
QString streamsFile();
QString appLanguageFile();
QString allSubFile();
QString clsFile();
QString classSearchFile();
QString questionFile();
QString howTheAppWorksFile();

} // namespace EndpointConstants
