/*
 * Turns one class plan into the JSON that its class file holds, for a single board and language.
 * Builder walks the plan's subjects and then its extra shelves; both go through categoryList,
 * which makes the items chapter by chapter. Each item is put into the search index at the moment
 * it is made, so the content and the index hold the same data. The practice topics are also
 * collected in the result, for the caller to generate their questions.
 */
#include "ClassContent.h"

#include "Categories.h"
#include "JsonFiles.h"
#include "MediaPool.h"
#include "QuestionBank.h"

#include <map>

using Categories::Kind;
using Curriculum::Lang;
using Curriculum::Words;
using JsonFiles::str;

namespace {

// The Hindi sentences put the chapter first and the English ones put it in the middle or at the
// end, so each case builds both whole instead of sharing a prefix.
QString describe(Kind kind, const QString &chapter, Lang lang)
{
    const bool hi = lang == Lang::Hindi;
    switch (kind) {
    case Kind::Video:
        return hi ? chapter + QString::fromUtf8(" पर एक छोटा वीडियो।") : "A short video on " + chapter + '.';
    case Kind::Pdf:
        return hi ? chapter + QString::fromUtf8(" पर पढ़ने के लिए एक दस्तावेज़।") : "A document to read on " + chapter + '.';
    case Kind::Audio:
        return hi ? chapter + QString::fromUtf8(" के बारे में एक कहानी सुनें।") : "Listen to a story about " + chapter + '.';
    case Kind::Html:
        return hi ? chapter + QString::fromUtf8(" को स्वयं करके देखें।") : "Explore " + chapter + " hands-on.";
    case Kind::Practice:
        // Practice topics have no description field, so this kind falls through to the empty text.
        // Listing it lets the compiler warn when a new Kind is not handled.
        break;
    }
    return {};
}

// Builds the items of one class for one board and language, and indexes each of them.
class Builder {
public:
    // Keeps references to board and plan, so both have to outlive the builder.
    Builder(const Curriculum::Board &board, Lang lang, const Curriculum::ClassPlan &plan)
        : m_board(board), m_lang(lang), m_plan(plan)
    {
    }

    // Call once per Builder: the index parts are moved out at the end, and a second run would add
    // to whatever is left in m_index.
    ClassContent build()
    {
        ClassContent result;
        boost::json::object subjects;
        for (const auto &id : m_plan.subjectIds) {
            const auto &subject = Curriculum::subject(id);
            boost::json::object categories;
            for (const auto &categoryId : Curriculum::subjectCategories(subject))
                categories[str(categoryId)] = categoryList(subject, categoryId, chapters(subject), result);
            subjects[str(id)] = std::move(categories);
        }
        boost::json::object extras;
        for (const auto &shelf : Curriculum::extraShelves(m_plan)) {
            boost::json::object bySubject;
            for (const auto &id : shelf.subjectIds) {
                const auto &subject = Curriculum::subject(id);
                // Shelves take at most the first two chapters of a subject; mid returns fewer when
                // there are fewer. With the two suffixes of "books" that makes up to four items
                // per subject.
                bySubject[str(id)] = categoryList(subject, shelf.categoryId, chapters(subject).mid(0, 2), result);
            }
            extras[str(shelf.categoryId)] = std::move(bySubject);
        }
        result.content["subjects"] = std::move(subjects);
        result.content["extra_content"] = std::move(extras);
        // Comes after both loops because shelf items go into the index part of their subject too.
        // The parts follow the plan's order of subjects, and a subject without items still gets an
        // empty one.
        for (const auto &id : m_plan.subjectIds)
            result.searchParts.push_back(std::move(m_index[id]));
        return result;
    }

private:
    QList<Words> chapters(const Curriculum::Subject &subject) const
    {
        return Curriculum::chaptersOf(m_board, m_plan, subject);
    }

    // Joins board, class, language, subject, category and a number counted from 1, so n = 0 ends
    // in "-1". Every part is needed to keep ids distinct across the class files.
    QString itemId(const Curriculum::Subject &subject, const QString &categoryId, int n) const
    {
        return m_board.id + '-' + m_plan.id + '-' + (m_lang == Lang::Hindi ? "hi" : "en") + '-' + subject.id + '-'
            + categoryId + '-' + QString::number(n + 1);
    }

    // A category's list: chapters holding their items, or for practice the topics themselves.
    boost::json::array categoryList(const Curriculum::Subject &subject, const QString &categoryId,
                                    const QList<Words> &chapterList, ClassContent &result)
    {
        const auto &plan = Categories::plan(categoryId);
        boost::json::array list;
        // Runs through the whole category and does not restart per chapter. With two suffixes, the
        // first chapter gets 0 and 1 and the second 2 and 3, which keeps the ids unique and also
        // picks the media file and thumbnail.
        int n = 0;
        for (int c = 0; c < chapterList.size(); ++c) {
            const QString chapter = chapterList[c].in(m_lang);
            if (plan.kind == Kind::Practice) {
                // Leaves the language out, unlike itemId, so the English and the Hindi topic share
                // the id and with it the seed made from it below.
                const QString topicId = m_board.id + '_' + m_plan.id + '_' + subject.id + '_' + QString::number(c + 1);
                const QString title = chapter + plan.titleSuffixes.first().in(m_lang);
                auto topic = practiceTopic(subject, categoryId, chapter, title, topicId, n++);
                // Indexing comes before the push, because the push moves the topic away; index()
                // stores a copy.
                index(subject.id, title, categoryId, topic);
                list.push_back(std::move(topic));
                ++result.itemCount;
                // Keeps a pointer to the subject, so the subject has to outlive the returned
                // ClassContent.
                result.practiceTopics.append({topicId, &subject, chapterList[c], Curriculum::seedOf(topicId)});
                // Practice topics go straight into the list, without the object of "name" and
                // "topics" that wraps the items of a chapter in other categories.
                continue;
            }
            boost::json::array topics;
            for (const auto &suffix : plan.titleSuffixes) {
                const QString title = chapter + suffix.in(m_lang);
                auto item = contentItem(subject, categoryId, plan.kind, chapter, title, n++);
                index(subject.id, title, categoryId, item);
                topics.push_back(std::move(item));
                ++result.itemCount;
            }
            list.push_back(boost::json::object{{"name", str(chapter)}, {"topics", std::move(topics)}});
        }
        return list;
    }

    boost::json::object contentItem(const Curriculum::Subject &subject, const QString &categoryId, Kind kind,
                                    const QString &chapter, const QString &title, int n) const
    {
        // The link depends on category, language, subject and n, whereas the thumbnail below is
        // chosen without the language.
        const auto link = MediaPool::linkFor(categoryId, m_lang, subject.id, n);
        boost::json::object item;
        item["id"] = str(itemId(subject, categoryId, n));
        item["name"] = str(title);
        item["description"] = str(describe(kind, chapter, m_lang));
        item["offlineLink"] = str(link.file);
        item["offlineThumbnail"] = str(MediaPool::thumbnailFor(kind, subject.id, n));
        // A text, not a JSON boolean; practice topics write it the same way.
        item["shortlisted"] = "false";
        item["subjectID"] = str(subject.id);
        item["topicName"] = str(chapter);
        item["subjectName"] = str(subject.name.in(m_lang));
        return item;
    }

    // Practice topics carry the keys the question bank and the practice rules read: the topic id,
    // the level count and the two streak rules, as texts.
    boost::json::object practiceTopic(const Curriculum::Subject &subject, const QString &categoryId,
                                      const QString &chapter, const QString &title, const QString &topicId,
                                      int n) const
    {
        // Several keys are spelt differently from those in contentItem, such as "subject_id" for
        // "subjectID" and "t_name" for "name". The two sets must not be merged.
        boost::json::object item;
        item["id"] = str(itemId(subject, categoryId, n));
        item["shortlisted"] = "false";
        item["subject_id"] = str(subject.id);
        item["topicName"] = str(chapter);
        item["t_name"] = str(title);
        item["topic_id"] = str(topicId);
        item["incorrect_streak"] = str(QString::number(QuestionBank::wrongAnswersToLoseLevel));
        item["levels"] = str(QString::number(QuestionBank::levelsPerTopic));
        item["streak_count"] = str(QString::number(QuestionBank::rightAnswersToPassLevel));
        item["subject_name"] = str(subject.name.in(m_lang));
        item["category_id"] = str(categoryId);
        return item;
    }

    // Every item is found by its title. Titles are unique within a subject; should two meet, the
    // entry lists both rather than one replacing the other.
    void index(const QString &subjectId, const QString &title, const QString &categoryId,
               const boost::json::object &item)
    {
        // operator[] creates what is missing at each step: the map gives an empty object, the JSON
        // object a null value. The checks below turn that null into the container needed and leave
        // existing entries alone.
        auto &entry = m_index[subjectId][str(title)];
        if (!entry.is_object())
            entry = boost::json::object{};
        auto &byCategory = entry.get_object()[str(categoryId)];
        if (!byCategory.is_array())
            byCategory = boost::json::array{};
        byCategory.get_array().push_back(item);
    }

    const Curriculum::Board &m_board;
    Lang m_lang;
    const Curriculum::ClassPlan &m_plan;
    // Subject id to index part; within a part, title leads to category id and then to an array of
    // items.
    std::map<QString, boost::json::object> m_index;
};

} // namespace

// Uses a fresh Builder for each call, so no index entries carry over between boards, languages or
// classes.
ClassContent buildClassContent(const Curriculum::Board &board, Lang lang, const Curriculum::ClassPlan &plan)
{
    return Builder(board, lang, plan).build();
}
