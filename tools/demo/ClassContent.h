#pragma once

#include "Curriculum.h"

#include <QList>
#include <QString>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

// The content of one class, for one board and one language: what the class file holds for it,
// the search index of the same items, and the practice topics whose question banks the drive
// must carry.
struct PracticeTopic {
    QString topicId;
    const Curriculum::Subject *subject;
    Curriculum::Words chapter;
    int seed; // varies the generated questions between topics
};

struct ClassContent {
    // {"subjects": subject id → category id → chapters (or practice topics),
    //  "extra_content": category id → subject id → chapters}
    boost::json::object content;
    // One index part per subject: item title → category id → [item].
    boost::json::array searchParts;
    QList<PracticeTopic> practiceTopics;
    int itemCount = 0; // content items and practice topics
};

ClassContent buildClassContent(const Curriculum::Board &board, Curriculum::Lang lang,
                               const Curriculum::ClassPlan &plan);
