#pragma once

#include "models/Content.h"
#include "models/LocalReport.h"
#include "models/ResumePosition.h"
#include "models/Subject.h"
#include "models/User.h"

#include <QList>

// What the dashboard offers the pupil to do next, from the pupil's own records: the items left
// unfinished ("Continue learning") and the practice topics to do now ("Practise next"). Pure
// rules over records read elsewhere, so each order is stated once and tested as it is.
namespace LearningShelves {

// A few at most: a shelf is a reminder, not a list of everything.
inline constexpr int kShelfSize = 6;

// The unfinished items of the pupil's current board, class and language, last left first.
QList<ResumePosition> continueShelf(const QList<ResumePosition> &places, const User &pupil);

// A practice topic on the "Practise next" shelf and why it is there.
struct PracticeTile {
    enum Reason { NotMastered, DueAgain, NotPractised };
    Content item;
    Subject subject;
    Reason reason = NotPractised;
    double mastery = 0; // the latest attempt's mastery (0 when not practised)
};

// What the shelf is built from: the pupil's usage records of the current board, class and
// language (each with the subject it was recorded under), and the practice topics of the class.
struct PracticeRecords {
    struct Use {
        LocalReport report;
        Subject subject;
    };
    QList<Use> uses;
    // Practice topics the catalogue lists for the class (category "practice"), in its order.
    QList<Content> topics;
    // Practice topics as they were last opened (for topics the catalogue does not list online).
    QList<std::pair<Content, Subject>> opened;
};

// Topics practised and not mastered (lowest mastery first), then mastered topics due again by
// PracticeSchedule (longest due first), then topics not practised yet of the chapters whose
// videos the pupil watched (in catalogue order).
QList<PracticeTile> practiseShelf(const PracticeRecords &records, qint64 nowMs);

} // namespace LearningShelves
