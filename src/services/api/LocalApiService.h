#pragma once

#include "models/Content.h"
#include "models/Subject.h"
#include "models/category/Category.h"
#include "util/Failure.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <boost/json/object.hpp>

#include <vector>

// Reads the data files of the content drive, and records the usage of content items.
class LocalApiService {
public:
    // The JSON object of a data file, or the failure's text (also written to the log). Never
    // fails itself.
    static QCoro::Task<Either<boost::json::object>> fetchFile(const QString &path);
    // fetchFile for several files at once: every read starts at once, each on a worker of its
    // own (the pool runs as many as there are processor cores), and the results come in the
    // order of `paths`, failures logged in that order.
    static QCoro::Task<std::vector<Either<boost::json::object>>> fetchFiles(const QStringList &paths);

    // The JSON object of a data file: fails with the static text "file_not_found" when there is
    // no file or no content folder is known, with a text naming the size cap for a file larger
    // than DataFileText::kMaxBytes, otherwise with the decoder's or the cipher's text. The file is decrypted when the
    // configuration says content is encrypted. Reading, decrypting and decoding run on a worker
    // thread (class files are tens of MB) while the caller's event loop goes on.
    static QCoro::Task<boost::json::object> getDataJSON(const QString &path);

    // Records one use of an item by the signed-in pupil (UsageRecording.cpp): a LocalReport in
    // box "contentReport", folded into the subject and category aggregates, then announced on
    // the report channel. Saves run one after another in the order they were started, so two
    // saves started together both reach the aggregates. Never fails: an empty category id logs
    // the "category_not_found" text and stores nothing; a store failure is logged and the
    // later steps are skipped. mastery is kept to two decimals.
    static QCoro::Task<> saveLocalReport(Category category, Content content, Subject subject, qint64 timeSpentMs,
                                         double mastery = 0, qint64 pageRead = 0, qint64 totalPages = 0);
    // The aggregates' keys: user id, subject id, language, class, board, category id joined with
    // "_" / the same without the subject id.
    static QString subjectReportKey(const QString &subjectId, const QString &categoryId);
    static QString categoryReportKey(const QString &categoryId);
    // Saves started and not yet finished (tests).
    static int pendingSaves();
};
