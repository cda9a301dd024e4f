/*
 * Files a finished practice as a local report under the category "practice". save gives up at once
 * when the screen's subject has no id; otherwise it lets subjectOf choose the subject, shortens
 * the mastery and awaits the report. Offline, subjectOf tries the catalogue first and then builds
 * a subject from the item's id, so there is one to file under either way.
 */
#include "services/practice/PracticeRecord.h"

#include "config/ConfigReader.h"
#include "models/category/Category.h"
#include "services/api/LocalApiService.h"
#include "services/manager/ContentMgr.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "util/text/TextUtils.h"

namespace PracticeRecord {

namespace {

bool idMatches(const boost::json::object &subject, std::string_view key, const QString &id)
{
    const auto *value = subject.if_contains(key);
    const auto *text = value ? value->if_string() : nullptr;
    // Only JSON strings can match: a numeric 7 is not equal to the id "7".
    return text && QString::fromUtf8(text->data(), qsizetype(text->size())) == id;
}

std::optional<Subject> catalogueSubject(const QString &id)
{
    // An exception from reading the catalogue or the entry is logged and counts as not found, so
    // subjectOf still has its fallback.
    try {
        const auto subjects = ContentMgr::extractSubjectsOfCategory(QStringLiteral("subjects"), ContentMgr::allSubjects);
        if (const auto *list = subjects.if_array()) {
            for (const auto &entry : *list) {
                const auto *object = entry.if_object();
                if (object && (idMatches(*object, "id", id) || idMatches(*object, "subjectId", id)))
                    return Subject::fromJson(*object);
            }
        }
    } catch (const std::exception &e) {
        qCWarning(lcReports).noquote() << "Practice subject" << id << "not read from the catalogue -" << failureText(e);
    }
    return std::nullopt;
}

} // namespace

Subject subjectOf(const Content &item, const Subject &screenSubject)
{
    if (ConfigReader::config().appType == AppType::online)
        return screenSubject;
    if (auto found = catalogueSubject(item.subjectID))
        return *found;
    QString name = item.subjectID;
    name.replace(u'_', u' ');
    name = capitalize(name);
    return Subject{screenSubject.icon, name, name, item.subjectID, 0xFF707070};
}

// The formatting rounds rather than truncates: 2/3 gives 0.67.
double cutToTwoDecimals(double mastery) { return QString::number(mastery, 'f', 2).toDouble(); }

// The arguments are taken by value so that the coroutine holds its own copies across the wait.
QCoro::Task<> save(Content item, Subject screenSubject, qint64 timeSpentMs, double mastery)
{
    if (screenSubject.id.isEmpty()) {
        qCInfo(lcReports) << "Practice left without a subject: nothing recorded";
        co_return;
    }
    const Subject subject = subjectOf(item, screenSubject);
    const double cut = cutToTwoDecimals(mastery);
    co_await LocalApiService::saveLocalReport(Category{std::nullopt, QStringLiteral("practice"), QStringLiteral("Practice")},
                                              item, subject, timeSpentMs, cut);
}

} // namespace PracticeRecord
