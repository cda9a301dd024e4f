#pragma once

#include <QString>
#include <boost/json/object.hpp>

// Where a pupil left one item (a video, an audio book or a book), so it opens there again, and
// the item as it was opened, so the dashboard can open it without the page it came from. Box
// "resumePosition", keyed by ResumePositions::keyOf (pupil and item). The comments give the
// stored field numbers.
struct ResumePosition {
    // The form of this record. A release that changes what a field means raises it; a record of
    // a form this release does not know is passed over (never rewritten), so a pupil's places
    // survive a step back to an older release.
    static constexpr int kVersion = 1;

    qint64 version = kVersion;   // 1
    QString userID;              // 2  the pupil
    QString itemKey;             // 3  the item's identity (Content::identity)
    QString kind;                // 4  "video", "audio", "pdf" or "practice" (no position)
    qint64 position = 0;         // 5  ms into a video or audio book; the page (from 1) of a book
    qint64 length = 0;           // 6  the item's length when the position was taken: ms, or pages
    qint64 updatedAt = 0;        // 7  when it was written, ms since the epoch
    boost::json::object content; // 8  the item (Content::toJSON)
    boost::json::object subject; // 9  its subject (Subject::toJson)
    QString categoryID;          // 10 the category it was opened under
    QString boardID;             // 11 the pupil's board, class and language at the time
    QString classID;             // 12
    QString language;            // 13

    bool operator==(const ResumePosition &) const = default;

    static constexpr int kTypeId = 6;
};
