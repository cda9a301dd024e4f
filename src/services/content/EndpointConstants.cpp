/*
 * Joins the content tab's folder and a file name afresh on each call, caching nothing and not
 * checking that the file exists.
 */
#include "services/content/EndpointConstants.h"

#include "services/manager/PathMgr.h"
#include "services/manager/UserMgr.h"
#include "util/constants/Constants.h"

namespace EndpointConstants {

QString prefix() { return PathMgr::offlineTabPath() + Constants::sp(); }

QString boardDB() { return prefix() + kBoardsFile; }
QString classesDB() { return prefix() + kClassesFile; }
QString languageDB() { return prefix() + kLanguageFile; }
QString streamsFile() { return prefix() + kStreamsFile; }
QString appLanguageFile() { return prefix() + kAppLanguageFile; }
QString allSubFile() { return prefix() + kAllSubjectsFile; }
// Class and language are read at the time of the call, so a path kept across a change of either
// still names the earlier file.
QString clsFile() { return prefix() + classFileName(UserMgr::user().classID, UserMgr::user().language); }
// Takes the class alone, unlike the class and question files, which also depend on the language.
QString classSearchFile() { return prefix() + classSearchFileName(UserMgr::user().classID); }
QString questionFile() { return prefix() + questionFileName(UserMgr::user().classID, UserMgr::user().language); }
QString howTheAppWorksFile() { return prefix() + kHowTheAppWorksFile; }

} // namespace EndpointConstants
