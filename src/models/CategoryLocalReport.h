#pragma once

#include "models/SubjectLocalReport.h"

#include <QList>
#include <QString>

#include <optional>

// The usage of one category for one pupil, board, class and language: box "categoryReport".
// Each subject entry is a copy stored inside this record. The comments give the stored field
// numbers.
struct CategoryLocalReport {
    QString categoryID;                      // 1
    QList<SubjectLocalReport> subjectReports; // 2  one entry per subject, in order of first use
    QString userID;                          // 3
    QString classID;                         // 4
    QString languageID;                      // 5
    QString boardID;                         // 6

    struct Changes {
        std::optional<QString> categoryID;
        std::optional<QList<SubjectLocalReport>> subjectReports;
        std::optional<QString> userID, classID, languageID, boardID;
    };
    CategoryLocalReport copyWith(const Changes &changes) const;

    bool operator==(const CategoryLocalReport &) const = default;

    static constexpr int kTypeId = 4;
};
