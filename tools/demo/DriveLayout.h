#pragma once

#include <QString>

// Folder and file names of a content drive, as the program looks for them. Paths inside the drive
// are written with "/" here; the content root is the folder ".Tarsel_content" below the folder
// the pupil chooses.
namespace DriveLayout {

inline const QString contentRoot = QStringLiteral(".Tarsel_content");
inline const QString dataFolder = QStringLiteral("offlinetab");
inline const QString marker = QStringLiteral("Tarsel.txt");

// Media folders below the content root.
inline const QString englishLessons = QStringLiteral("multimediaE");
inline const QString lessons = QStringLiteral("multimedia");
inline const QString videos = QStringLiteral("videos");
inline const QString audioBooks = QStringLiteral("audiobooks");
inline const QString books = QStringLiteral("books");
inline const QString simulations = QStringLiteral("simulation");
inline const QString subjectIcons = QStringLiteral("Subject_Icons");
inline const QString videoListingIcons = QStringLiteral("Subject_video_listing_icons");
inline const QString bookIcons = QStringLiteral("books_icon");
inline const QString simulationIcons = QStringLiteral("simulation_icons");
inline const QString questionImagesEnglish = QStringLiteral("AssessmentImages_english");
inline const QString questionImagesHindi = QStringLiteral("AssessmentImages_hindi");
inline const QString questionImagesShared = QStringLiteral("AssessmentImages_extra");
inline const QString partnerLogos = QStringLiteral("config");

// Data files in the data folder.
inline const QString boardsFile = QStringLiteral("BoardsDB.txt");
inline const QString classesFile = QStringLiteral("classes.txt");
inline const QString languagesFile = QStringLiteral("LanguageDB.txt");
inline const QString streamsFile = QStringLiteral("Streams.txt");
inline const QString appLanguageFile = QStringLiteral("AppLanguage.txt");
inline const QString allSubjectsFile = QStringLiteral("allsubjects.txt");
inline const QString howItWorksFile = QStringLiteral("howZeltoWorks.txt");

inline QString classFile(const QString &classId, const QString &language)
{
    return QStringLiteral("Class") + classId + language + QStringLiteral(".txt");
}
inline QString classSearchFile(const QString &classId)
{
    return QStringLiteral("Class") + classId + QStringLiteral("_search.txt");
}
// The Hindi question bank has a name of its own; every other language reads the plain one.
inline QString questionFile(const QString &classId, const QString &language)
{
    return QStringLiteral("Class") + classId
        + (language == QLatin1String("hindi") ? QStringLiteral("Hindi_questions") : QStringLiteral("questions"))
        + QStringLiteral(".txt");
}

} // namespace DriveLayout
