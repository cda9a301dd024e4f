#pragma once

#include <QString>

// The names of the boxes of the local store; each is one file in the local data directory.
namespace Boxes {

inline const QString application = QStringLiteral("application");       // Application, one record
inline const QString user = QStringLiteral("user");                     // User, keyed by id
inline const QString contentReport = QStringLiteral("contentReport");   // LocalReport, by timestamp
inline const QString subjectReport = QStringLiteral("subjectReport");   // SubjectLocalReport
inline const QString categoryReport = QStringLiteral("categoryReport"); // CategoryLocalReport
inline const QString resumePosition = QStringLiteral("resumePosition"); // ResumePosition, by pupil and item

// The key of the one installation record in box "application".
inline const QString applicationKey = QStringLiteral("application");

} // namespace Boxes
