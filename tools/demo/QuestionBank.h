#pragma once

#include "ClassContent.h"
#include "Curriculum.h"

#include <QString>
#include <boost/json/array.hpp>

// Practice question banks: per topic, levels of four-option questions. The correct option is
// always stored under "A"; the program shuffles the options when it shows them.
namespace QuestionBank {

inline constexpr int levelsPerTopic = 3;
inline constexpr int questionsPerLevel = 4;
inline constexpr int rightAnswersToPassLevel = 3;
inline constexpr int wrongAnswersToLoseLevel = 2;

// Pictures the questions name. Shapes carry no words and are shared by both languages; the
// other two have a caption, so each language folder holds its own version under the same name.
inline const QStringList shapePictures{"shape_triangle.png", "shape_square.png", "shape_circle.png",
                                       "shape_pentagon.png"};
inline const QString countSidesPicture = QStringLiteral("count_sides.png");
inline const QString wellDonePicture = QStringLiteral("well_done.png");

// The levels of a topic in a language, as the question bank file lists them.
boost::json::array levels(const PracticeTopic &topic, Curriculum::Lang lang);

} // namespace QuestionBank
