#pragma once

#include "models/Content.h"
#include "models/practice/Question.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The question banks of the practice topics: from the content drive's question bank file of the
// pupil's class and language in the offline modes, from the profile and content service in the
// online mode; and the pictures the questions name.
namespace QuestionBank {

// The levels of the practice item's topic (its "topic_id"). Offline: waits 500 ms, reads the
// question bank file (LocalApiService::fetchFile) and takes the member named by the topic id.
// Online: GET "/ip/assessment/<topic id>" on zeltoRemote, signed in with the pupil's token; the
// answer's "data" must be a list ("No Response Received" otherwise). Fails with a text saying what
// was missing or malformed (levelsFromJson) or why the file or request failed.
QCoro::Task<QList<LevelQuestions>> fetchLevels(Content content);

// A classroom PC's copies of the pictures the topic's questions name, brought up to date from
// the host while the questions already show: each picture folder is listed and the topic's
// pictures in it copied, the folders side by side and all within a fixed limit; a host found
// silent (here or by a lesson look-up) a few seconds ago is not asked. Whether the host was
// asked (false elsewhere, or for a topic without pictures). Never fails.
QCoro::Task<bool> bringPicturesUpToDate(QList<LevelQuestions> levels);

// The file of a question, option or feedback picture on the content drive: the first of the
// folders "AssessmentImages_english", "AssessmentImages_hindi" (these two change places when the
// pupil's language is not "english") and "AssessmentImages_extra" of the content root that holds
// it, the name's surrounding white space removed. "" when none holds it, when there is no content
// folder, or when the name would lead out of its folder (by its text or a symbolic link).
QString fetchAssessmentImage(const QString &fileName);

// What a screen shows for a question's or an option's picture: the web address in the online
// mode, else the drive's file's path (fetchAssessmentImage); "" for none.
QString questionImageSource(const QString &image);
// What a screen shows for a feedback picture: the web address when the text contains "http",
// else the drive's file's path; "" for none.
QString feedbackImageSource(const QString &image);

} // namespace QuestionBank
