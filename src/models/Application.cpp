/*
 * Produces changed copies of the installation record, leaving the original as it was.
 */
#include "models/Application.h"

Application Application::copyWith(const Changes &c) const
{
    // Starting from a full copy is what carries appTypeName over, as Changes has no field for it.
    Application next = *this;
    // An unset optional keeps the old value, while one holding "" clears the field: passing
    // loggedInUserID = "" empties it.
    next.appID = c.appID.value_or(appID);
    next.reserved3 = QString();
    next.offlineContentPath = c.offlineContentPath.value_or(offlineContentPath);
    next.ngoID = c.ngoID.value_or(ngoID);
    next.language = c.language.value_or(language);
    next.localServerIP = c.localServerIP.value_or(localServerIP);
    next.loggedInUserID = c.loggedInUserID.value_or(loggedInUserID);
    next.appBoard = c.appBoard.value_or(appBoard);
    next.district = c.district.value_or(district);
    next.ngoName = c.ngoName.value_or(ngoName);
    next.projectID = c.projectID.value_or(projectID);
    next.schoolID = c.schoolID.value_or(schoolID);
    next.schoolName = c.schoolName.value_or(schoolName);
    next.state = c.state.value_or(state);
    next.appBoardID = c.appBoardID.value_or(appBoardID);
    next.version = c.version.value_or(version);
    return next;
}
