#include "services/database/Adapters.h"

void RecordAdapter<Application>::write(RecordWriter &out, const Application &v)
{
    out.text(1, v.appID);
    out.text(3, v.reserved3);
    out.text(4, v.offlineContentPath);
    out.text(5, v.ngoID);
    out.text(6, v.language);
    out.text(7, v.localServerIP);
    out.text(8, v.loggedInUserID);
    out.text(10, v.appBoard);
    out.text(11, v.district);
    out.text(16, v.ngoName);
    out.text(17, v.projectID);
    out.text(18, v.schoolID);
    out.text(19, v.schoolName);
    out.text(20, v.state);
    out.text(21, v.appBoardID);
    out.text(24, v.version);
    out.text(26, v.appTypeName);
}

Application RecordAdapter<Application>::read(const RecordReader &in)
{
    Application v;
    v.appID = in.text(1);
    v.reserved3 = in.text(3);
    v.offlineContentPath = in.text(4);
    v.ngoID = in.text(5);
    v.language = in.text(6);
    v.localServerIP = in.text(7);
    v.loggedInUserID = in.text(8);
    v.appBoard = in.text(10);
    v.district = in.text(11);
    v.ngoName = in.text(16);
    v.projectID = in.text(17);
    v.schoolID = in.text(18);
    v.schoolName = in.text(19);
    v.state = in.text(20);
    v.appBoardID = in.text(21);
    v.version = in.text(24);
    v.appTypeName = in.text(26);
    return v;
}

void RecordAdapter<User>::write(RecordWriter &out, const User &v)
{
    out.text(1, v.id);
    out.text(2, v.fullName);
    out.text(3, v.age);
    out.text(4, v.address);
    out.text(5, v.gender);
    out.text(6, v.boardID);
    out.text(7, v.classID);
    out.text(8, v.city);
    out.text(9, v.email);
    out.text(10, v.dateOfBirth);
    out.text(11, v.dateStarted);
    out.text(12, v.language);
    out.text(13, v.mobile);
    out.text(14, v.studentRollNo);
    out.text(15, v.school);
    out.text(16, v.studentClass);
    out.text(17, v.state);
    out.text(18, v.district);
    out.integer(19, v.totalTime);
    out.text(20, v.userType);
    out.text(21, v.profilePhoto);
    out.text(22, v.streamID);
    out.text(23, v.studentName);
    out.flag(24, v.isVerified);
    out.text(26, v.authToken);
    out.text(27, v.refreshToken);
    out.flag(28, v.emailVerified);
    out.flag(29, v.mobileVerified);
    out.text(30, v.parentMobile);
    out.text(31, v.appLanguage);
    out.text(32, v.loginType);
    out.flag(33, v.isDisabled);
    out.text(34, v.serverTime);
    out.text(39, v.streamName);
}

User RecordAdapter<User>::read(const RecordReader &in)
{
    User v;
    v.id = in.text(1);
    v.fullName = in.text(2);
    v.age = in.text(3);
    v.address = in.text(4);
    v.gender = in.text(5);
    v.boardID = in.text(6);
    v.classID = in.text(7);
    v.city = in.text(8);
    v.email = in.text(9);
    v.dateOfBirth = in.text(10);
    v.dateStarted = in.text(11);
    v.language = in.text(12);
    v.mobile = in.text(13);
    v.studentRollNo = in.text(14);
    v.school = in.text(15);
    v.studentClass = in.text(16);
    v.state = in.text(17);
    v.district = in.text(18);
    v.totalTime = in.integer(19);
    v.userType = in.text(20);
    v.profilePhoto = in.text(21);
    v.streamID = in.text(22);
    v.studentName = in.text(23);
    v.isVerified = in.flag(24);
    v.authToken = in.text(26);
    v.refreshToken = in.text(27);
    v.emailVerified = in.flag(28);
    v.mobileVerified = in.flag(29);
    v.parentMobile = in.text(30);
    v.appLanguage = in.text(31);
    v.loginType = in.text(32);
    v.isDisabled = in.flag(33);
    v.serverTime = in.text(34);
    v.streamName = in.text(39);
    return v;
}

void RecordAdapter<LocalReport>::write(RecordWriter &out, const LocalReport &v)
{
    out.text(1, v.timestamp);
    out.text(2, v.board);
    out.text(3, v.language);
    out.text(4, v.classID);
    out.text(5, v.categoryID);
    out.text(6, v.contentID);
    out.text(7, v.contentName);
    out.integer(8, v.time);
    out.text(9, v.userID);
    out.text(10, v.platformType);
    out.real(11, v.mastery);
    out.text(12, v.topicName);
    out.text(13, v.topicID);
    out.text(14, v.username);
    out.text(15, v.contentType);
    out.integer(16, v.pagesRead);
    out.integer(17, v.totalPages);
    out.text(18, v.subjectID);
    out.text(19, v.subjectName);
    out.real(20, v.marks);
}

LocalReport RecordAdapter<LocalReport>::read(const RecordReader &in)
{
    LocalReport v;
    v.timestamp = in.text(1);
    v.board = in.text(2);
    v.language = in.text(3);
    v.classID = in.text(4);
    v.categoryID = in.text(5);
    v.contentID = in.text(6);
    v.contentName = in.text(7);
    v.time = in.integer(8);
    v.userID = in.text(9);
    v.platformType = in.text(10);
    v.mastery = in.real(11);
    v.topicName = in.text(12);
    v.topicID = in.text(13);
    v.username = in.text(14);
    v.contentType = in.text(15);
    v.pagesRead = in.integer(16);
    v.totalPages = in.integer(17);
    v.subjectID = in.text(18);
    v.subjectName = in.text(19);
    v.marks = in.real(20);
    return v;
}

void RecordAdapter<CategoryLocalReport>::write(RecordWriter &out, const CategoryLocalReport &v)
{
    out.text(1, v.categoryID);
    out.records(2, v.subjectReports);
    out.text(3, v.userID);
    out.text(4, v.classID);
    out.text(5, v.languageID);
    out.text(6, v.boardID);
}

CategoryLocalReport RecordAdapter<CategoryLocalReport>::read(const RecordReader &in)
{
    CategoryLocalReport v;
    v.categoryID = in.text(1);
    v.subjectReports = in.records<SubjectLocalReport>(2);
    v.userID = in.text(3);
    v.classID = in.text(4);
    v.languageID = in.text(5);
    v.boardID = in.text(6);
    return v;
}

void RecordAdapter<SubjectLocalReport>::write(RecordWriter &out, const SubjectLocalReport &v)
{
    out.map(1, v.subject);
    out.records(2, v.reports);
    out.integer(3, v.subjectTimeSpent);
    out.text(4, v.userID);
    out.text(5, v.classID);
    out.text(6, v.languageID);
    out.text(7, v.boardID);
}

SubjectLocalReport RecordAdapter<SubjectLocalReport>::read(const RecordReader &in)
{
    SubjectLocalReport v;
    v.subject = in.map(1);
    v.reports = in.records<LocalReport>(2);
    v.subjectTimeSpent = in.integer(3);
    v.userID = in.text(4);
    v.classID = in.text(5);
    v.languageID = in.text(6);
    v.boardID = in.text(7);
    return v;
}
