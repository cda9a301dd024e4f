#pragma once

#include "models/Content.h"
#include "models/Subject.h"
#include "models/category/Category.h"
#include "support/TestSupport.h"

#include <QList>
#include <QString>

// The player's world for one test: a content folder in the sandbox (empty, or a copy of the demo
// drive the build makes), a signed-in pupil whose language is english, and lessons named L0…
// whose files are lesson_1.mp4… of the video lessons.
namespace PlayerFixture {

// An empty content folder: every lesson's file is missing.
void emptyDrive(TestSupport::Sandbox &sandbox);
// A copy of the demo drive; the media service command names the built velmora-media. Returns
// the copy's content root ("" when the demo drive is missing).
QString demoDriveCopy(TestSupport::Sandbox &sandbox);

QList<Content> lessons(int count);
inline Category videoLessons() { return Category::fromId(QStringLiteral("video_lessons")); }
Subject maths();

// The usage records stored so far: (content name, time in ms), in the order they were saved.
QList<std::pair<QString, qint64>> records();

} // namespace PlayerFixture
