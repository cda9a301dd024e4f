/*
 * Sets up the state that the onboarding tests start from. One function writes a pupil through the
 * database and lets the session load it; the other fills the static catalogue tables of ContentMgr
 * directly, with no files involved.
 */
#include "OnboardWorld.h"

#include "JsonText.h"
#include "services/database/Database.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/UserMgr.h"

User signInPupil(const User::Changes &choices, const QString &id)
{
    User pupil;
    pupil.id = id;
    pupil.fullName = pupil.studentName = QStringLiteral("Asha");
    pupil.studentRollNo = QStringLiteral("12");
    // Applied after the defaults above, so a choice that names one of those fields wins.
    pupil = pupil.copyWith(choices);
    Database::updateAppData(Database::appData().copyWith({.loggedInUserID = id}));
    Database::putDataToBox<User>(Boxes::user, pupil, id);
    // Comes last, because the session is restored from the id and the record written just before.
    UserMgr::fetchLoggedInUser();
    return pupil;
}

void loadCatalogue()
{
    ContentMgr::boardsDB = jsonText(
        "{'Boards': {'english': [{'id': 'cbse', 'name': 'cbse'}, {'id': 'mh_board', 'name': 'maharashtra state board'}],"
        "            'hindi': [{'id': 'cbse', 'name': 'cbse'}]}}").as_object();
    ContentMgr::classesDB = jsonText(
        "{'cbse': {'english': [{'id': '6', 'name': 'Class 6'}, {'id': '9', 'name': 'Class 9'}, {'id': '11', 'name': 'Class 11'}]}}")
                                .as_object();
    ContentMgr::languageDB = jsonText(
        "{'cbse': {'9': {'Name': ['english-English', 'hindi-Hindi']},"
        "          '11_science': {'Name': ['english-English']}, '11_arts': {'Name': ['english-English']}}}")
                                 .as_object();
    // The Hindi list names 11_science "Vigyan", so a test can tell by the name which language was
    // used.
    ContentMgr::streams = jsonText(
        "{'cbse': {'english': {'11': [{'id': '11_science', 'name': 'Science', 'offlineicon': 'science.png'},"
        "                             {'id': '11_commerce', 'name': 'Commerce', 'offlineicon': 'commerce.png'}]},"
        "          'hindi': {'11': [{'id': '11_science', 'name': 'Vigyan', 'offlineicon': 'science.png'}]}}}")
                              .as_object();
}
