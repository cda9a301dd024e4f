/*
 * Reads the JSON text files in a drive's content folder and reshapes them into the answers of an
 * online backend: tiles for boards, classes, languages and streams, the home page, chapter lists
 * and question banks. Lookups read their file again on each call and walk down by board, language
 * and class key, ending in an empty result or nothing when a step is missing. Chapters and
 * questions are copied and then given web addresses in place of drive paths. In the other
 * direction, mediaFile turns the relative part of such an address back into a file on the drive.
 */
#include "Catalogue.h"

#include "HttpCore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <boost/json.hpp>

namespace Standins {

namespace {

namespace json = boost::json;

QString text(const json::object &object, std::string_view key) { return textAt(object, key); }

// The pointer leads into the given object, so it holds only while that object lives and is not
// changed.
const json::value *at(const json::object &object, const QString &key)
{
    return object.if_contains(key.toStdString());
}

// Gives null both for a missing key and for a value of another type, so callers can chain lookups
// with one null check per step.
const json::object *objectAt(const json::object &object, const QString &key)
{
    const auto *value = at(object, key);
    return value ? value->if_object() : nullptr;
}

const json::array *arrayAt(const json::object &object, const QString &key)
{
    const auto *value = at(object, key);
    return value ? value->if_array() : nullptr;
}

json::string str(const QString &s) { return json::string(s.toStdString()); }

QString keyText(json::string_view key) { return QString::fromUtf8(key.data(), qsizetype(key.size())); }

// The backend writes board names as they are shown: one word in capitals (CBSE), several
// words with capital initials (Maharashtra State Board).
QString displayName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (!trimmed.contains(u' '))
        return trimmed.toUpper();
    // Skipping empty parts folds repeated spaces, so "maharashtra  state BOARD" becomes
    // "Maharashtra State Board".
    QStringList words = trimmed.split(u' ', Qt::SkipEmptyParts);
    for (auto &word : words)
        word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

// Takes the first run of digits wherever it stands: "11_science" gives 11, "class 9" gives 9, and
// a text without digits gives the fallback.
int leadingNumber(const QString &text, int fallback)
{
    static const QRegularExpression digits(QStringLiteral("(\\d+)"));
    const auto match = digits.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : fallback;
}

// Adds up the topics of all chapters in a list. Anything that is not a list, and a chapter without
// a "topics" array, counts as 0.
int topicCount(const json::value &chapters)
{
    int count = 0;
    if (const auto *list = chapters.if_array())
        for (const auto &chapter : *list)
            if (const auto *object = chapter.if_object())
                if (const auto *topics = object->if_contains("topics"); topics && topics->is_array())
                    count += int(topics->get_array().size());
    return count;
}

// The kind of media a category's items are, for the thumbnails the stand-in hands out.
QString thumbnailKind(const QString &category)
{
    // The order of these tests decides for names that match several: a category with both
    // "practice" and "video" in its name stops at the practice test and gets no kind.
    if (category.contains(QLatin1String("audio")))
        return QStringLiteral("audio");
    if (category.contains(QLatin1String("simulation")))
        return QStringLiteral("html");
    // An empty kind makes onlineItem leave the item without a thumbnail.
    if (category.contains(QLatin1String("practice")) || category.contains(QLatin1String("test")))
        return QString();
    if (category.contains(QLatin1String("video")) || category.contains(QLatin1String("multimedia"))
        || category.contains(QLatin1String("lectures")) || category.contains(QLatin1String("practicals"))
        || category.contains(QLatin1String("life_skills")) || category == QLatin1String("diksha"))
        return QStringLiteral("video");
    return QStringLiteral("pdf");
}

// The order is the search order of mediaFile, where the first folder holding the file wins;
// videoFiles lists the folders in the same order.
const QStringList kMediaFolders = {
    QStringLiteral("multimediaE"), QStringLiteral("multimedia"), QStringLiteral("multimediaEE"),
    QStringLiteral("videos"),      QStringLiteral("audiobooks"), QStringLiteral("books"),
    QStringLiteral("simulation"),
};
// Searched in this order for paths that begin with "assessment/", so a name present in two folders
// resolves to the earlier one.
const QStringList kAssessmentFolders = {
    QStringLiteral("AssessmentImages_english"), QStringLiteral("AssessmentImages_hindi"),
    QStringLiteral("AssessmentImages_extra"),
};

} // namespace

// Only the first letter of the whole title is a capital: "life_skills" becomes "Life skills".
QString titleFromId(const QString &id)
{
    QString title = id;
    title.replace(u'_', u' ');
    return title.left(1).toUpper() + title.mid(1).toLower();
}

Learner Learner::fromProfile(const json::object &profile)
{
    Learner learner{text(profile, "board"), text(profile, "language"), text(profile, "cls")};
    const QString stream = text(profile, "stream");
    // From class 11 on, the content is keyed by class and stream: "11" with the stream "science"
    // becomes "11_science". A key that already has an underscore, a lower class or an empty stream
    // leaves the key as it came.
    if (!learner.classKey.contains(u'_') && leadingNumber(learner.classKey, 0) >= 11 && !stream.isEmpty())
        learner.classKey = QString::number(leadingNumber(learner.classKey, 0)) + u'_' + stream;
    return learner;
}

Catalogue::Catalogue(QString driveFolder) : m_drive(std::move(driveFolder)) {}

QString Catalogue::contentRoot() const { return QDir(m_drive).filePath(QStringLiteral(".Tarsel_content")); }

// A file that is missing, is not valid JSON or holds something other than an object gives an empty
// object, so callers treat it like a file without their key. They keep the result in a local
// variable because the pointers they look up lead into it.
json::object Catalogue::dataFile(const QString &name) const
{
    QFile file(QDir(contentRoot()).filePath(QStringLiteral("offlinetab/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    boost::system::error_code ec;
    auto value = json::parse(std::string_view(bytes.constData(), size_t(bytes.size())), ec);
    if (ec || !value.is_object())
        return {};
    return std::move(value.get_object());
}

json::object Catalogue::boards() const
{
    json::object boards;
    const json::object file = dataFile(QStringLiteral("BoardsDB.txt"));
    const json::object *perLanguage = objectAt(file, QStringLiteral("Boards"));
    if (!perLanguage)
        return boards;
    int index = 0;
    // The file groups boards by language, while the answer is one flat object keyed by board id.
    for (const auto &language : *perLanguage) {
        if (!language.value().is_array())
            continue;
        for (const auto &board : language.value().get_array()) {
            const auto *object = board.if_object();
            const QString id = object ? text(*object, "id") : QString();
            // A board listed under several languages is taken from the first one only. The check
            // comes before the index is raised, so the indexes run 1, 2, 3 without gaps.
            if (id.isEmpty() || boards.contains(id.toStdString()))
                continue;
            const QString name = displayName(text(*object, "name"));
            boards[id.toStdString()] = json::object{
                {"icon", str(tileUrl(QStringLiteral("board"), id))},
                {"id", str(id)},
                {"index", std::to_string(++index)},
                {"name", str(name)},
                {"short_name", str(name)},
                {"color", "#0077FF"},
                {"isDisabled", false},
                {"type", "board"},
            };
        }
    }
    return boards;
}

// Reads the file as board, then language, then a list of classes. An unknown board gives an empty
// object, while an unknown language falls back to another list of the same board.
json::object Catalogue::classes(const QString &board, const QString &language) const
{
    json::object classes;
    const json::object file = dataFile(QStringLiteral("classes.txt"));
    const json::object *perLanguage = objectAt(file, board);
    if (!perLanguage)
        return classes;
    const json::array *list = arrayAt(*perLanguage, language);
    // The JSON object keeps its members in file order, so begin() is the language written first.
    // The result can still be null if that member is no array, hence the second check below.
    if (!list && !perLanguage->empty())
        list = perLanguage->begin()->value().if_array(); // the board's first language
    if (!list)
        return classes;
    int position = 0;
    for (const auto &entry : *list) {
        const auto *object = entry.if_object();
        const QString id = object ? text(*object, "id") : QString();
        // Counted before the empty id is skipped, so the position stays the entry's place in the
        // file.
        ++position;
        if (id.isEmpty())
            continue;
        // The index comes from the number in the id where there is one: "10" sorts as 10 wherever
        // it stands, while "nursery" in second place gets 2. An id that occurs twice keeps the
        // later entry.
        classes[id.toStdString()] = json::object{
            {"icon", str(tileUrl(QStringLiteral("class"), id))},
            {"id", str(id)},
            {"index", std::to_string(leadingNumber(id, position))},
            {"name", str(text(*object, "name"))},
            {"type", "class"},
        };
    }
    return classes;
}

// Collects the languages of all classes of a board into one object, each id once, with the name
// from its first occurrence. The file holds, per board and class, an object whose "Name" array
// lists texts of the form "id-name".
json::object Catalogue::languages(const QString &board) const
{
    json::object languages;
    const json::object file = dataFile(QStringLiteral("LanguageDB.txt"));
    const json::object *perClass = objectAt(file, board);
    if (!perClass)
        return languages;
    int index = 0;
    for (const auto &cls : *perClass) {
        const auto *object = cls.value().if_object();
        const json::array *names = object ? arrayAt(*object, QStringLiteral("Name")) : nullptr;
        if (!names)
            continue;
        for (const auto &entry : *names) {
            if (!entry.is_string())
                continue;
            const QString pair = keyText(entry.get_string());
            // Only the first hyphen separates: "en-English" gives the id "en" and the name
            // "English", and later hyphens stay in the name. A text without a hyphen becomes an id
            // with an empty name.
            const QString id = pair.section(u'-', 0, 0);
            if (id.isEmpty() || languages.contains(id.toStdString()))
                continue;
            languages[id.toStdString()] = json::object{
                {"icon", str(tileUrl(QStringLiteral("language"), id))},
                {"id", str(id)},
                {"index", std::to_string(++index)},
                {"name", str(pair.section(u'-', 1))},
            };
        }
    }
    return languages;
}

json::array Catalogue::streams(const Learner &learner, const QString &classNumber) const
{
    json::array streams;
    const json::object file = dataFile(QStringLiteral("Streams.txt"));
    const json::object *perLanguage = objectAt(file, learner.board);
    if (!perLanguage)
        return streams;
    const json::object *perClass = objectAt(*perLanguage, learner.language);
    // The fallback applies only when the learner's language is missing for the board. A language
    // that is there but has no streams for this class gives an empty array.
    if (!perClass && !perLanguage->empty())
        perClass = perLanguage->begin()->value().if_object();
    const json::array *list = perClass ? arrayAt(*perClass, classNumber) : nullptr;
    if (!list)
        return streams;
    int index = 0;
    for (const auto &entry : *list) {
        const auto *object = entry.if_object();
        if (!object)
            continue;
        // The drive prefixes stream ids with their class ("11_science"); the backend does not.
        QString id = text(*object, "id");
        // With the class number "11" the first three characters go, so "11_science" becomes
        // "science"; an id without that prefix stays whole.
        if (id.startsWith(classNumber + u'_'))
            id = id.mid(classNumber.size() + 1);
        streams.push_back(json::object{
            {"icon", str(tileUrl(QStringLiteral("stream"), id))},
            {"id", str(id)},
            {"index", std::to_string(++index)},
            {"name", str(text(*object, "name"))},
        });
    }
    return streams;
}

// Opens the file named after the class key and language, such as "Class9english.txt" for "9" and
// "english", then steps down by board, language and class key again. Nothing means that the class
// has no content at all, which callers keep apart from a class that merely lacks a subject.
std::optional<json::object> Catalogue::classContent(const Learner &learner) const
{
    const json::object file = dataFile(QStringLiteral("Class") + learner.classKey + learner.language + QStringLiteral(".txt"));
    const json::object *perLanguage = objectAt(file, learner.board);
    const json::object *perClass = perLanguage ? objectAt(*perLanguage, learner.language) : nullptr;
    const json::object *content = perClass ? objectAt(*perClass, learner.classKey) : nullptr;
    if (!content)
        return std::nullopt;
    // Returned as a copy, because the pointer leads into the local file object that ends with this
    // call.
    return *content;
}

// Steps down by board, language, category and class key; each variable is named after the keys of
// the level it holds. A gap on the way gives an empty array, and entryFor then works from ids
// alone.
json::array Catalogue::subjectRecords(const Learner &learner, const QString &category) const
{
    const json::object file = dataFile(QStringLiteral("allsubjects.txt"));
    const json::object *perLanguage = objectAt(file, learner.board);
    const json::object *perCategory = perLanguage ? objectAt(*perLanguage, learner.language) : nullptr;
    const json::object *perClass = perCategory ? objectAt(*perCategory, category) : nullptr;
    const json::array *records = perClass ? arrayAt(*perClass, learner.classKey) : nullptr;
    return records ? *records : json::array();
}

json::object Catalogue::entryFor(const Learner &, const QString &category, const QString &subject,
                                 const json::array &records) const
{
    json::object record;
    // The loop does not stop at a match, so of several records with the same id the last one
    // counts.
    for (const auto &candidate : records)
        if (const auto *object = candidate.if_object(); object && text(*object, "id") == subject)
            record = *object;
    // Without a record, or with an empty name in it, the title is made from the id; the colour
    // falls back to a fixed value in the same way.
    const QString name = text(record, "name").isEmpty() ? titleFromId(subject) : text(record, "name");
    const QString color = text(record, "color").isEmpty() ? QStringLiteral("#166B3F") : text(record, "color");
    const QString iconFolder = category == QLatin1String("books") ? QStringLiteral("books_icon")
                               : category == QLatin1String("simulation_content") ? QStringLiteral("simulation_icons")
                                                                                 : QStringLiteral("Subject_Icons");
    return json::object{
        {"subjectId", str(subject)},
        {"name", str(name)},
        {"icon", str(mediaUrl(iconFolder + u'/' + subject + QStringLiteral(".png")))},
        {"color", str(color)},
    };
}

// Builds the home page as a list of blocks: first the subjects, then one block per extra category
// in file order. A class without content gives no blocks, while a class with content always gets
// the subjects block, even an empty one.
json::array Catalogue::homeCategories(const Learner &learner) const
{
    json::array blocks;
    const auto content = classContent(learner);
    if (!content)
        return blocks;

    json::array subjects;
    const json::object *subjectMap = objectAt(*content, QStringLiteral("subjects"));
    const json::array records = subjectRecords(learner, QStringLiteral("subjects"));
    // The subject records decide which subjects appear and in what order. The class content only
    // adds their sub-categories, so a subject without content is still listed, with an empty list.
    for (const auto &record : records) {
        const auto *object = record.if_object();
        const QString id = object ? text(*object, "id") : QString();
        if (id.isEmpty())
            continue;
        json::object entry = entryFor(learner, QStringLiteral("subjects"), id, records);
        json::array subCategories;
        if (const json::object *categories = subjectMap ? objectAt(*subjectMap, id) : nullptr)
            for (const auto &category : *categories)
                subCategories.push_back(json::object{{"subCategoryId", category.key()}});
        entry["subCategories"] = std::move(subCategories);
        subjects.push_back(std::move(entry));
    }
    blocks.push_back(json::object{
        {"details", json::object{{"categoryId", "subjects"}, {"title", "Subjects"}}},
        {"categoryContentList", std::move(subjects)},
    });

    const json::object *extra = objectAt(*content, QStringLiteral("extra_content"));
    if (!extra)
        return blocks;
    // Here the class content leads instead: every subject below an extra category gets an entry,
    // and the records only supply names and colours.
    for (const auto &category : *extra) {
        const QString categoryId = keyText(category.key());
        const auto *perSubject = category.value().if_object();
        if (!perSubject)
            continue;
        const json::array extraRecords = subjectRecords(learner, categoryId);
        json::array entries;
        for (const auto &subject : *perSubject) {
            json::object entry = entryFor(learner, categoryId, keyText(subject.key()), extraRecords);
            json::array subCategories;
            int count = 0;
            // A subject's value has one of two shapes: an object of sub-categories, each with its
            // own chapters, or the chapter list itself. The first adds up the topics of all its
            // sub-categories; the second leaves the sub-category list empty.
            if (const auto *subMap = subject.value().if_object()) {
                for (const auto &sub : *subMap) {
                    subCategories.push_back(json::object{{"subCategoryId", sub.key()}});
                    count += topicCount(sub.value());
                }
            } else {
                count = topicCount(subject.value());
            }
            // For "audio_books" with two chapters of 5 and 7 topics this reads "12 Audio books".
            entry["subTitle"] = str(QString::number(count) + u' ' + titleFromId(categoryId));
            entry["subCategories"] = std::move(subCategories);
            entries.push_back(std::move(entry));
        }
        blocks.push_back(json::object{
            {"details", json::object{{"categoryId", str(categoryId)}, {"title", str(titleFromId(categoryId))}}},
            {"categoryContentList", std::move(entries)},
        });
    }
    return blocks;
}

// Nothing means that the class has no content; a known class without this subject or category
// gives an empty array instead, so the caller can tell the two apart.
std::optional<json::array> Catalogue::subjectContent(const Learner &learner, const QString &subject,
                                                     const QString &category) const
{
    const auto content = classContent(learner);
    if (!content)
        return std::nullopt;
    const json::object *subjectMap = objectAt(*content, QStringLiteral("subjects"));
    const json::object *categories = subjectMap ? objectAt(*subjectMap, subject) : nullptr;
    const json::array *chapters = categories ? arrayAt(*categories, category) : nullptr;
    return chapters ? online(*chapters, subject, category) : json::array();
}

// Tries three places in turn: the chapter list directly under the category and subject, then the
// sub-category id2 below them, then id2 under any extra category that has the subject. As in
// subjectContent, nothing is returned only when the class itself has no content.
std::optional<json::array> Catalogue::extraContent(const Learner &learner, const QString &pathCategory,
                                                   const QString &subject, const QString &id2) const
{
    const auto content = classContent(learner);
    if (!content)
        return std::nullopt;
    const json::object *extra = objectAt(*content, QStringLiteral("extra_content"));
    if (!extra)
        return json::array();
    // A category that exists but holds no match does not end the search; control falls through to
    // the loop below.
    if (const json::object *perSubject = objectAt(*extra, pathCategory)) {
        if (const auto *entry = at(*perSubject, subject)) {
            if (const auto *chapters = entry->if_array())
                return online(*chapters, subject, pathCategory);
            if (const auto *subMap = entry->if_object())
                if (const json::array *chapters = arrayAt(*subMap, id2))
                    return online(*chapters, subject, id2);
        }
    }
    // A sub-category asked for under its own name: look for it below every extra category.
    for (const auto &category : *extra) {
        const auto *perSubject = category.value().if_object();
        const json::object *subMap = perSubject ? objectAt(*perSubject, subject) : nullptr;
        // The first category in file order that has both the subject and id2 wins.
        if (const json::array *chapters = subMap ? arrayAt(*subMap, id2) : nullptr)
            return online(*chapters, subject, id2);
    }
    return json::array();
}

// Question banks are chosen by class key and language but not by board: "10" reads
// "Class10Hindi_questions.txt" for "hindi" and "Class10questions.txt" for any other language.
// Nothing is returned when the bank has no array for the topic.
std::optional<json::array> Catalogue::assessment(const Learner &learner, const QString &topic) const
{
    const QString kind = learner.language == QLatin1String("hindi") ? QStringLiteral("Hindi_questions")
                                                                    : QStringLiteral("questions");
    const json::object bank = dataFile(QStringLiteral("Class") + learner.classKey + kind + QStringLiteral(".txt"));
    const json::array *levels = arrayAt(bank, topic);
    if (!levels)
        return std::nullopt;
    return onlineLevels(*levels);
}

QString Catalogue::mediaUrl(const QString &relative) const
{
    QStringList segments = relative.split(u'/');
    // Each segment is encoded on its own so that the slashes between them survive: "books/a b.png"
    // becomes "books/a%20b.png". Encoding the whole path at once would turn the slashes into
    // "%2F".
    for (auto &segment : segments)
        segment = QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return m_mediaBase + QStringLiteral("/media/") + segments.join(u'/');
}

QString Catalogue::tileUrl(const QString &kind, const QString &id) const
{
    return mediaUrl(QStringLiteral("tiles/") + kind + u'/' + id + QStringLiteral(".png"));
}

// Returns a copy of the chapters in which each item has gone through onlineItem and each chapter
// with topics has an id. The position runs on across chapters, so after a chapter of three topics
// the next one starts at 3 and the thumbnails keep rotating.
json::array Catalogue::online(const json::array &chapters, const QString &subject, const QString &category) const
{
    json::array result = chapters;
    int position = 0;
    int chapterIndex = 0;
    for (auto &chapter : result) {
        auto *object = chapter.if_object();
        if (!object)
            continue;
        // Entries without topics count too, so a chapter that follows one practice topic gets the
        // number 2.
        ++chapterIndex;
        const auto *topics = object->if_contains("topics");
        // An entry without a "topics" array is an item itself and is completed directly.
        if (!topics || !topics->is_array()) {
            onlineItem(*object, subject, category, position++); // a practice topic
            continue;
        }
        // Adding a member may move the others: the topics are looked up after it.
        if (text(*object, "chapterId").isEmpty())
            (*object)["chapterId"] = str(subject + u'_' + category + u'_' + QString::number(chapterIndex));
        for (auto &item : object->at("topics").as_array())
            if (auto *itemObject = item.if_object())
                onlineItem(*itemObject, subject, category, position++);
    }
    return result;
}

// Fills in the link and the thumbnail only where they are empty, so values from the drive win. The
// position serves only to vary the picture among the numbered ones.
void Catalogue::onlineItem(json::object &item, const QString &subject, const QString &category, int position) const
{
    const QString offline = text(item, "offlineLink");
    if (text(item, "onlineLink").isEmpty() && !offline.isEmpty())
        item["onlineLink"] = str(mediaUrl(offline));
    if (!text(item, "thumbnail").isEmpty())
        return;
    const QString kind = thumbnailKind(category);
    QString picture;
    // The remainder picks one of twelve pictures: position 13 gives 13 % 12 + 1 = 2, so the
    // subject "maths" gets "maths/maths2.png". Books and audio rotate through six in the same way,
    // and simulations have one picture per subject.
    if (kind == QLatin1String("video"))
        picture = QStringLiteral("Subject_video_listing_icons/%1/%1%2.png").arg(subject).arg(position % 12 + 1);
    else if (kind == QLatin1String("pdf"))
        picture = QStringLiteral("books_icon/books_stories_%1.png").arg(position % 6 + 1);
    else if (kind == QLatin1String("audio"))
        picture = QStringLiteral("books_icon/audio_book%1.png").arg(position % 6 + 1);
    else if (kind == QLatin1String("html"))
        picture = QStringLiteral("simulation_icons/%1.png").arg(subject);
    if (!picture.isEmpty())
        item["thumbnail"] = str(mediaUrl(picture));
}

// Works on a copy of the question bank, which is a list of levels, each a list of objects whose
// members are the questions. Entries of another shape are passed over and stay in the result
// unchanged.
json::array Catalogue::onlineLevels(const json::array &levels) const
{
    // Online question banks name their images by web address.
    auto toUrl = [this](json::object &object, std::string_view key) {
        const QString name = text(object, key);
        // Blank names and names that contain "http" are left as they are. The others are trimmed
        // and put under "assessment/", the prefix by which mediaFile knows to search the
        // assessment folders.
        if (!name.trimmed().isEmpty() && !name.contains(QLatin1String("http")))
            object[key] = str(mediaUrl(QStringLiteral("assessment/") + name.trimmed()));
    };
    json::array result = levels;
    for (auto &level : result) {
        auto *entries = level.if_array();
        if (!entries)
            continue;
        for (auto &entry : *entries) {
            auto *wrapper = entry.if_object();
            if (!wrapper)
                continue;
            for (auto &member : *wrapper) {
                auto *question = member.value().if_object();
                if (!question)
                    continue;
                toUrl(*question, "questionImage");
                toUrl(*question, "feedbackImage");
                for (const char *option : {"A", "B", "C", "D"}) {
                    auto *value = question->if_contains(option);
                    auto *optionObject = value ? value->if_object() : nullptr;
                    // The value of an option is an image name only when its type is given and is
                    // not "text". Without this test the wording of a text answer would be turned
                    // into an address.
                    if (optionObject && optionObject->contains("type") && text(*optionObject, "type") != QLatin1String("text"))
                        toUrl(*optionObject, "value");
                }
            }
        }
    }
    return result;
}

// Finds the file behind the relative part of a media address, or gives an empty string. The text
// is checked first, then the candidates are tried in order, and the first regular file below the
// content folder is returned by its canonical path.
QString Catalogue::mediaFile(const QString &relative) const
{
    if (relative.isEmpty() || relative.startsWith(u'/') || relative.contains(u'\\')
        || relative.split(u'/').contains(QStringLiteral("..")))
        return {};
    const QDir root(contentRoot());
    QStringList candidates;
    if (relative.startsWith(QLatin1String("assessment/"))) {
        // The prefix "assessment/" is 11 characters long and names no folder on the drive, so
        // "assessment/q1.png" is looked up as "q1.png" in each assessment folder.
        for (const auto &folder : kAssessmentFolders)
            candidates << folder + u'/' + relative.mid(11);
    } else {
        // The path as given comes first, so one that already names its folder is found directly; a
        // bare "a.mp4" is then tried in each media folder.
        candidates << relative;
        for (const auto &folder : kMediaFolders)
            candidates << folder + u'/' + relative;
    }
    const QString canonicalRoot = QFileInfo(root.path()).canonicalFilePath();
    for (const auto &candidate : std::as_const(candidates)) {
        // The slash added in the comparison below makes the root match as a whole folder name, not
        // as the beginning of a longer one.
        const QFileInfo info(root.filePath(candidate));
        // Symbolic links inside the drive must not lead out of it either.
        if (info.isFile() && info.canonicalFilePath().startsWith(canonicalRoot + u'/'))
            return info.canonicalFilePath();
    }
    return {};
}

// Searches each media folder with its subfolders, grouped in the order of the folder list; a
// folder that does not exist adds nothing. The paths are as the iterator gives them, not canonical
// like those of mediaFile.
QStringList Catalogue::videoFiles() const
{
    QStringList files;
    for (const auto &folder : kMediaFolders) {
        QDirIterator it(QDir(contentRoot()).filePath(folder), {QStringLiteral("*.mp4")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    return files;
}

} // namespace Standins
