#pragma once

#include <QString>
#include <boost/json/object.hpp>

// One use of one content item: who used which item of which subject and category, for how long
// and with what result. Box "contentReport", keyed by its timestamp; uploaded to the reports
// server in its JSON form (toMap / toJson). The comments give the stored field number and the
// JSON key.
struct LocalReport {
    QString timestamp;     // 1  "timestamp": save time in ms since the epoch, decimal digits
    QString board;         // 2  "board"
    QString language;      // 3  "language"
    QString classID;       // 4  "class"
    QString categoryID;    // 5  "category_id"
    QString contentID;     // 6  "content_id"
    QString contentName;   // 7  "content_name"
    qint64 time = 0;       // 8  "time": time spent in ms
    QString userID;        // 9  "user_id"
    QString platformType;  // 10 "platform_type"
    double mastery = 0;    // 11 "mastery": 0 to 1
    QString topicName;     // 12 "topic_name"
    QString topicID;       // 13 "topicID"
    QString username;      // 14 "username"
    QString contentType;   // 15 "content_type"
    qint64 pagesRead = 0;  // 16 "pages_read"
    qint64 totalPages = 0; // 17 "total_pages"
    QString subjectID;     // 18 "subject_id"
    QString subjectName;   // 19 "subject_name"
    double marks = 0;      // 20 "marks"

    // The JSON form, keys in field-number order (the reports server receives them so).
    boost::json::object toMap() const;
    // The JSON text of toMap().
    QString toJson() const;

    bool operator==(const LocalReport &) const = default;

    static constexpr int kTypeId = 3;
};
