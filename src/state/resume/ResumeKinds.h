#pragma once

#include <QString>

// The kinds of item whose place is kept (ResumePosition::kind).
namespace ResumeKinds {

inline const QString video = QStringLiteral("video");
inline const QString audio = QStringLiteral("audio");
inline const QString book = QStringLiteral("pdf");
// A practice topic: no place, only the item as it was opened, so the dashboard can open it again.
inline const QString practice = QStringLiteral("practice");

} // namespace ResumeKinds
