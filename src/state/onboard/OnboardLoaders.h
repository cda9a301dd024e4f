#pragma once

#include "state/onboard/OnboardOptions.h"

#include <QCoro/QCoroTask>
#include <QString>

// The four option loaders. In the standalone and serverclient modes they read the content
// drive's catalogue (ContentMgr), in the online mode they ask the profile and content service,
// signed in with the pupil's token. A failure is logged and passed on.
namespace OnboardLoaders {

// Offline: boardsDB → "Boards" → language. Online: GET "/boards/all".
QCoro::Task<OptionList> fetchBoards(QString language);
// Offline: classesDB → the pupil's board → language. Online: GET "/classes/all" for the pupil's
// board and language.
QCoro::Task<OptionList> fetchClasses(QString language);
// Offline: languageDB → the pupil's board → the pupil's class → "Name". Online:
// GET "/languages/all" for the pupil's board.
QCoro::Task<OptionList> fetchLanguages();
// Offline: streams → the pupil's board → language → class number. Online: GET "/streams" for
// the class number. An empty class number is the pupil's; the language is the pupil's, else the
// installation's, else "english".
QCoro::Task<OptionList> fetchStreams(QString classNumber = {});

// The class number and language fetchStreams uses.
QString streamClassNumber(const QString &given);
QString streamLanguage();

} // namespace OnboardLoaders
