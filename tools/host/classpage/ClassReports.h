#pragma once

#include "ReportTable.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>

// What the class page shows, read from the report store: each view is a few tables (ReportTable)
// and what the page needs beside them (filter choices, chart series). A pupil is one user of one
// PC: the pair (app_id, user_id), since PCs register their pupils each on their own.
namespace ClassPage {

class StoreReader;

// Which records count: one class, one subject, records from one day to another (both days
// included, in the host's local time). Empty fields leave that out.
struct Filter {
    QString classId;
    QString subjectId;
    std::optional<qint64> fromMs; // first millisecond included
    std::optional<qint64> toMs;   // first millisecond no longer included
};

// A view's request parameters by name ("" when absent).
using Params = std::function<QString(const char *name)>;

// The filter of the parameters "class", "subject", "from" and "to" (dates "yyyy-MM-dd"); a date
// that is no date is left out.
Filter filterOf(const Params &params);

// A practice topic of one pupil, folded from its records in any order. Mastered once any
// attempt reached 100 %; struggling while not mastered and the latest attempt stayed below
// one half (a lost topic ends at 0 %, so it is struggling too).
struct TopicProgress {
    qint64 attempts = 0;
    qint64 lastMs = 0;
    std::optional<qint64> latest;
    std::optional<qint64> best;
    bool mastered = false;

    void add(qint64 atMs, std::optional<qint64> mastery);
    bool struggling() const { return !mastered && latest.value_or(0) < 50; }
    // "mastered", "struggling" or "practising".
    QString status() const;
};

struct View {
    std::map<QString, Table> tables;
    QJsonObject extra;
    // What an exported file's name says: the view, the pupil or subject, the class.
    QString fileSubject;
    QString fileClass;
};

// The view named by "view" ("class", "pupil", "subjects", "subject", "relay"; "choices": the
// classes and subjects the filter offers) for the parameters
// ("pc" and "user" name the pupil, "subject" the subject); nothing for another name or a pupil or
// subject without records. nowMs: the time "this week" is counted back from.
std::optional<View> buildView(const StoreReader &store, const QString &name, const Params &params, qint64 nowMs);

QJsonObject toJson(const View &view);

} // namespace ClassPage
