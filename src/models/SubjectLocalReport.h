#pragma once

#include "models/LocalReport.h"

#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// The usage of one subject within one category for one pupil, board, class and language:
// box "subjectReport". The comments give the stored field numbers.
struct SubjectLocalReport {
    boost::json::object subject; // 1  the subject's JSON form ("icon", "name", "short_name", "id", "color")
    QList<LocalReport> reports;  // 2  every record of this subject and category, oldest first
    qint64 subjectTimeSpent = 0; // 3  sum of their time, in ms
    QString userID;              // 4
    QString classID;             // 5
    QString languageID;          // 6
    QString boardID;             // 7

    struct Changes {
        std::optional<boost::json::object> subject;
        std::optional<QList<LocalReport>> reports;
        std::optional<qint64> subjectTimeSpent;
        std::optional<QString> userID, classID, languageID, boardID;
    };
    SubjectLocalReport copyWith(const Changes &changes) const;

    bool operator==(const SubjectLocalReport &) const = default;

    static constexpr int kTypeId = 5;
};
