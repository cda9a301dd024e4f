#pragma once

#include <QString>

#include <optional>
#include <vector>

// The classroom host's report store filled as the relay fills it, for the class page's tests and
// benchmark: the store's own schema, WAL mode, one row per delivered usage record.
struct UsageRecord {
    QString appId;
    QString userId;
    QString username;
    QString className;
    QString subjectId;
    QString subjectName;
    QString categoryId;
    QString contentType;
    QString contentId;
    QString contentName;
    QString topicName;
    qint64 timeMs = 0;
    std::optional<qint64> mastery;
    std::optional<qint64> pagesRead;
    std::optional<qint64> totalPages;
    qint64 atMs = 0;
};

// Adds the records (in one transaction) to the store at path, created with its schema when new.
void writeUsage(const QString &path, const std::vector<UsageRecord> &records);
