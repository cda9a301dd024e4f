/*
 * Fetches the home data and turns its category blocks into dashboard shelves. read first picks the
 * subject block and publishes its subjects and sub-categories to ContentMgr, then walks the blocks
 * again and makes strips of the remaining usable ones, publishing their sub-categories as it goes.
 * These shared maps are changed step by step, so the order of the reads decides what they hold
 * after a failure.
 */
#include "state/dashboard/OnlineDashboard.h"

#include "models/JsonFields.h"
#include "services/api/RemoteApiService.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/UserMgr.h"
#include "state/dashboard/JsonShape.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "models/category/CategoryTable.h"

#include <QRegularExpression>

namespace OnlineDashboard {

namespace {

const QString kSubjectsCategory = QStringLiteral("subjects");
const QString kTestPrep = QStringLiteral("testprep");
const char *kDefaultColor = "#166B3F";

// The category id of a block's "details"; nothing when the block has no details or no id.
std::optional<QString> categoryOf(const boost::json::object &block)
{
    const auto *details = JsonShape::member(block, "details");
    if (!details)
        return std::nullopt;
    const auto &object = JsonShape::object(*details, QStringLiteral("A block's \"details\""));
    if (!JsonShape::member(object, "categoryId"))
        return std::nullopt;
    return JsonFields::text(object, "categoryId");
}

const boost::json::array &entriesOf(const boost::json::object &block)
{
    // The function returns a reference, so the empty list for a block without entries has to
    // outlive the call.
    static const boost::json::array none;
    const auto *list = JsonShape::member(block, "categoryContentList");
    return list ? JsonShape::array(*list, QStringLiteral("\"categoryContentList\"")) : none;
}

// The entry's "subjectId": required in the subject block, "" when absent in the other blocks.
QString subjectIdOf(const boost::json::object &entry, bool required)
{
    const auto *id = JsonShape::member(entry, "subjectId");
    if (!id && required)
        throw Failure(QStringLiteral("A subject entry has no \"subjectId\""));
    return JsonFields::text(entry, "subjectId");
}

// The subject of an entry, with the defaults of absent members.
Subject subjectOf(const boost::json::object &entry, const QString &id)
{
    const auto name = Json::toJson(JsonFields::text(entry, "name", "title"));
    const auto *color = JsonShape::member(entry, "color");
    // One text serves as both name and short name. The colour is passed on as it came, and the
    // default is used only when the member is absent.
    const boost::json::object record{{"id", Json::toJson(id)},
                                     {"name", name},
                                     {"short_name", name},
                                     {"icon", Json::toJson(JsonFields::text(entry, "icon"))},
                                     {"color", color ? *color : boost::json::value(kDefaultColor)}};
    return Subject::fromJson(record);
}

// The entry's sub-category ids in order, without the first occurrence of each removed id.
boost::json::array subCategoriesOf(const boost::json::object &entry, std::initializer_list<const char *> removed)
{
    QStringList ids;
    if (const auto *list = JsonShape::member(entry, "subCategories")) {
        for (const auto &item : JsonShape::array(*list, QStringLiteral("\"subCategories\"")))
            ids.append(JsonFields::text(JsonShape::object(item, QStringLiteral("A sub-category")), "subCategoryId"));
    }
    // removeOne takes out one match per call: with "test" removed, the list test, a, test becomes
    // a, test. An id that isn't in the list changes nothing.
    for (const char *id : removed)
        ids.removeOne(QString::fromLatin1(id));
    boost::json::array result;
    for (const auto &id : ids)
        result.emplace_back(Json::toJson(id));
    return result;
}

// The item count of an extra entry: the first run of digits of its "subTitle", 0 without one.
int countOf(const boost::json::object &entry)
{
    // Only the first number counts: "12 of 30 videos" gives 12, and a text without digits gives 0.
    static const QRegularExpression digits(QStringLiteral("(\\d+)"));
    const auto match = digits.match(JsonFields::text(entry, "subTitle"));
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    // The captured text is digits only, so the conversion can fail only by overflow: 2147483647
    // still fits, 2147483648 throws.
    const int count = match.captured(1).toInt(&ok, 10);
    if (!ok)
        throw Failure(QStringLiteral("An item count is too large: ") + match.captured(1));
    return count;
}

const boost::json::object *subjectBlock(const QList<const boost::json::object *> &blocks)
{
    // A block without a category id compares unequal and is passed over. Without a "subjects"
    // block the first block stands in, and an empty answer gives null, which readSubjects accepts.
    for (const auto *block : blocks) {
        if (categoryOf(*block) == kSubjectsCategory)
            return block;
    }
    return blocks.isEmpty() ? nullptr : blocks.first();
}

QList<Subject> readSubjects(const boost::json::object *block)
{
    QList<Subject> subjects;
    boost::json::object categories;
    boost::json::object records;
    if (block) {
        for (const auto &item : entriesOf(*block)) {
            const auto &entry = JsonShape::object(item, QStringLiteral("A subject entry"));
            const QString id = subjectIdOf(entry, true);
            // When an id occurs twice, both subjects stay in the list, but this map and the
            // records below keep only the last one's data.
            categories[Json::toJson(id)] = subCategoriesOf(entry, {"test"});
            subjects.append(subjectOf(entry, id));
        }
    }
    for (const auto &subject : subjects)
        records[Json::toJson(subject.id)] = subject.toJson();
    // Both maps are replaced only after every entry has been read, so a malformed entry leaves the
    // earlier ones in place. Without a block both become empty, which keeps no subjects from an
    // earlier answer.
    ContentMgr::allSubjects = std::move(records);
    ContentMgr::subjectCategoriesOnline = std::move(categories);
    return subjects;
}

ExtraContentLayoutModel readStrip(const QString &category, const boost::json::object &block)
{
    boost::json::object subCategories;
    for (const auto &item : entriesOf(block)) {
        const auto &entry = JsonShape::object(item, QStringLiteral("An entry of ") + category);
        // Entries with the same subject id share one key, and the last one's list stays.
        subCategories[Json::toJson(subjectIdOf(entry, false))] = subCategoriesOf(entry, {"test", "vp_test"});
    }
    // The category's map is set whole after the first pass, so an entry that fails there leaves
    // the old one. A failure in the second pass, such as a count that is too large, comes after
    // the change.
    ContentMgr::extSubCatOnline[Json::toJson(category)] = std::move(subCategories);

    // Read without a shape check: this relies on the caller having got a category from categoryOf,
    // which yields one only when "details" is an object. The entries below are likewise known to
    // be objects from the first pass.
    const auto &details = block.at("details").get_object();
    const auto *title = JsonShape::member(details, "title");
    ExtraContentLayoutModel model{title ? JsonFields::text(details, "title") : getLabelFromCategory(category), {}};
    for (const auto &item : entriesOf(block)) {
        const auto &entry = item.get_object();
        const Subject subject = subjectOf(entry, subjectIdOf(entry, false));
        // The strip's title doubles as the label of each tile's count, and the picture is the
        // subject's icon as sent.
        model.items.append(ExtraContent{subject.name, subject, category, subject.icon, countOf(entry), model.title});
    }
    return model;
}

} // namespace

QCoro::Task<boost::json::value> request()
{
    const HttpHeaders headers{{QByteArrayLiteral("Authorization"), bearer(UserMgr::user().authToken)}};
    const auto response = co_await RemoteApiService::zeltoRemote().get(QStringLiteral("/ip/home_category_data"), {}, headers);
    co_return response.data;
}

DashboardLoadedState read(const boost::json::value &body)
{
    const auto *data = JsonShape::member(JsonShape::object(body, QStringLiteral("The answer")), "data");
    if (!data)
        throw Failure(QStringLiteral("The answer has no \"data\""));
    // The list holds pointers into body, so nothing taken from it may be kept beyond the life of
    // the answer.
    QList<const boost::json::object *> blocks;
    for (const auto &block : JsonShape::array(*data, QStringLiteral("\"data\"")))
        blocks.append(&JsonShape::object(block, QStringLiteral("A category block")));

    DashboardLoadedState loaded{readSubjects(subjectBlock(blocks)), {}};
    for (const auto *block : blocks) {
        const auto category = categoryOf(*block);
        // The category is tested before it is dereferenced. The "subjects" block was handled
        // above, and a block without entries is dropped so that no empty strip appears.
        if (!category || *category == kSubjectsCategory || *category == kTestPrep || entriesOf(*block).empty())
            continue;
        loaded.extraStrips.append(readStrip(*category, *block));
    }
    return loaded;
}

} // namespace OnlineDashboard
