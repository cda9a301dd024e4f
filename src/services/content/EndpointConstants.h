#pragma once

#include "util/constants/ContentFileNames.h"

#include <QString>

// The data files of this installation's content tab (PathMgr::offlineTabPath()). Each path
// builder returns the tab path, the separator and the file name; class files take the signed-in
// pupil's `classID` and `language` as they are (empty before the pupil has chosen them).
namespace EndpointConstants {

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
