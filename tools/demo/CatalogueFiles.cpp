/*
 * Builds the JSON files of the data folder from the Curriculum tables. One small function per
 * catalogue file returns a boost::json object, and writeAll pairs each with its path from
 * DriveLayout and hands both to JsonFiles::write. After the catalogue it takes the class plans one
 * by one: writeClass asks buildClassContent for each board and language, and collects class files,
 * search index and question banks in memory until both boards are in. The ids used as keys come
 * from Curriculum throughout, which is what lets a board, class or subject in one file be found in
 * another.
 */
#include "CatalogueFiles.h"

#include "ClassContent.h"
#include "DriveLayout.h"
#include "JsonFiles.h"
#include "MediaPool.h"
#include "QuestionBank.h"

#include <QDir>

#include <functional>

using Curriculum::Lang;
using Curriculum::Words;
using JsonFiles::str;

namespace CatalogueFiles {

namespace {

// The arguments are UTF-8 bytes, English first and Hindi second, the order in which Words is
// filled. Swapping them would put Hindi text under the English key wherever in(l) picks a
// language.
Words w(const char *en, const char *hi) { return {QString::fromUtf8(en), QString::fromUtf8(hi)}; }

// Gives the language id as a JSON string, so that every level keyed by language uses the same
// spelling.
boost::json::string lang(Lang l) { return str(Curriculum::langId(l)); }

// Most catalogue files are keyed by board, then by language.
boost::json::object byBoardAndLanguage(const std::function<boost::json::value(const Curriculum::Board &, Lang)> &make)
{
    // Calls make once for each pair of board and language and files the result under result[board
    // id][language id]. The callers here ignore the board they are given, so their boards carry
    // equal content; the parameter is there for a file that has to differ by board. Boost.JSON
    // objects keep insertion order, so the entries follow the order of the Curriculum lists.
    boost::json::object result;
    for (const auto &board : Curriculum::boards()) {
        boost::json::object byLanguage;
        for (Lang l : Curriculum::kLanguages)
            byLanguage[lang(l)] = make(board, l);
        // Moving is fine because byLanguage is declared afresh for each board. A second board with
        // the same id would replace the first one's entry.
        result[str(board.id)] = std::move(byLanguage);
    }
    return result;
}

// "Boards" → language → boards. An installation accepts the drive when its board is in the list
// of its language.
boost::json::object boardsFile()
{
    // The nesting is the reverse of the other files: language outside, boards inside. That is why
    // this function has its own loops instead of using byBoardAndLanguage.
    boost::json::object byLanguage;
    for (Lang l : Curriculum::kLanguages) {
        // Each pushed element is a braced list of pairs that start with a string, which Boost.JSON
        // turns into an object. A pair whose first part is not a string would make the element an
        // array instead.
        boost::json::array list;
        for (const auto &board : Curriculum::boards())
            list.push_back({{"id", str(board.id)}, {"name", str(board.name.in(l))}});
        byLanguage[lang(l)] = std::move(list);
    }
    return {{"Boards", std::move(byLanguage)}};
}

// board → language → classes 6 to 12 (streams are chosen after the class).
boost::json::object classesFile()
{
    return byBoardAndLanguage([](const Curriculum::Board &, Lang l) {
        boost::json::array list;
        for (const auto &number : Curriculum::classNumbers()) {
            // The id stays the bare class number and only the visible name depends on the
            // language: number 6 gives id "6" with the name "Class 6" in English. The trailing
            // space belongs to both prefixes.
            const QString name = (l == Lang::Hindi ? QString::fromUtf8("कक्षा ") : QStringLiteral("Class ")) + number;
            list.push_back({{"id", str(number)}, {"name", str(name)}});
        }
        return list;
    });
}

// board → class id → "Name" → "id-label" texts. The language is chosen last, so classes 11 and 12
// are listed with their stream.
boost::json::object languagesFile()
{
    // Each text joins the language id, a hyphen and the language's name in its own script. The
    // list does not depend on board or class, so it is built once and copied into each entry
    // below.
    boost::json::array names;
    for (Lang l : Curriculum::kLanguages)
        names.push_back(str(Curriculum::langId(l) + '-' + (l == Lang::Hindi ? QString::fromUtf8("हिन्दी")
                                                                            : QStringLiteral("English"))));
    boost::json::object result;
    // The keys come from classPlans() and not from classNumbers() as in classesFile, because a
    // plan's id already includes the stream where there is one.
    for (const auto &board : Curriculum::boards()) {
        boost::json::object byClass;
        for (const auto &plan : Curriculum::classPlans())
            byClass[str(plan.id)] = boost::json::object{{"Name", names}};
        result[str(board.id)] = std::move(byClass);
    }
    return result;
}

// board → language → class number → streams, each id prefixed with its class.
boost::json::object streamsFile()
{
    return byBoardAndLanguage([](const Curriculum::Board &, Lang l) {
        boost::json::object byClass;
        // Just these two classes get a key, so a reader has to expect that the lower classes are
        // absent. The outer key is the bare number, while the number also goes into each stream
        // id: class 11 and a stream with id "x" give "11_x".
        for (const QString &number : {QStringLiteral("11"), QStringLiteral("12")}) {
            boost::json::array list;
            for (const auto &stream : Curriculum::streams())
                list.push_back({{"id", str(number + '_' + stream.id)},
                                {"name", str(stream.name.in(l))},
                                {"offlineicon", str(stream.offlineIcon)}});
            byClass[str(number)] = std::move(list);
        }
        return byClass;
    });
}

// The drive's own content language: an installation without one takes it from here.
boost::json::object appLanguageFile() { return {{"Language", {{"name", "english"}}}}; }

// The icon is a parameter because the same subject is shown with one picture in its class's own
// list and with another on an extra shelf. The remaining values come from the subject itself, so
// both places agree on name, id and colour.
boost::json::object subjectRecord(const Curriculum::Subject &subject, Lang l, const QString &icon)
{
    return {{"icon", str(icon)},
            {"name", str(subject.name.in(l))},
            {"short_name", str(subject.shortName.in(l))},
            {"id", str(subject.id)},
            {"color", str(subject.color)}};
}

// board → language → "subjects" or an extra category → class id → subject records.
boost::json::object allSubjectsFile()
{
    // The class level sits below the category, so every plan adds one key to several categories.
    // The categories therefore have to stay open across the whole loop over the plans and are
    // filled in place.
    return byBoardAndLanguage([](const Curriculum::Board &, Lang l) {
        boost::json::object byCategory;
        // Has to exist before the loop, since get_object() below requires a value that already is
        // an object; a key just created by operator[] holds null.
        byCategory["subjects"] = boost::json::object{};
        for (const auto &plan : Curriculum::classPlans()) {
            boost::json::array own;
            for (const auto &id : plan.subjectIds)
                own.push_back(subjectRecord(Curriculum::subject(id), l, MediaPool::subjectIcon(id)));
            byCategory["subjects"].get_object()[str(plan.id)] = std::move(own);
            // Shelves differ between plans, so a category gets a class key just for the plans that
            // have that shelf, and a category without a shelf in any plan does not appear.
            for (const auto &shelf : Curriculum::extraShelves(plan)) {
                // This refers to a value inside byCategory, and adding another category may move
                // the stored values. Nothing may be inserted into byCategory between here and the
                // last use of byClass.
                auto &byClass = byCategory[str(shelf.categoryId)];
                // True the first time a category turns up, when operator[] has just created it as
                // null. For later plans the object is kept, so the classes already entered
                // survive.
                if (!byClass.is_object())
                    byClass = boost::json::object{};
                boost::json::array list;
                for (const auto &id : shelf.subjectIds)
                    list.push_back(
                        subjectRecord(Curriculum::subject(id), l, MediaPool::shelfIcon(shelf.categoryId, id)));
                byClass.get_object()[str(plan.id)] = std::move(list);
            }
        }
        return byCategory;
    });
}

// The icon is one file name for both languages, while name and content hold both texts and are
// narrowed to one when the file is built.
struct HelpEntry {
    const char *icon;
    Words name;
    Words content;
};

// board → language → help entries; the icon names are the ones the help page knows, and one
// entry names a picture it does not know, which it shows without an icon.
boost::json::object howItWorksFile()
{
    // Static, so the texts are converted once and shared by all the calls of the lambda below. The
    // practice entry spells out its streak numbers in both languages; they do not follow the
    // QuestionBank constants that ClassContent.cpp writes into the topics, so a change there needs
    // a change of text here. The array in the file keeps the order of this list.
    static const QList<HelpEntry> entries{
        {"video_lessons.png", w("Video lessons", "वीडियो पाठ"),
         w("Open a subject on the dashboard, pick a chapter on the left and tap a video. With autoplay on, the "
           "next video of the chapter follows by itself.",
           "डैशबोर्ड पर कोई विषय खोलें, बाईं ओर अध्याय चुनें और वीडियो पर टैप करें। ऑटोप्ले चालू होने पर अध्याय "
           "का अगला वीडियो अपने-आप चलता है।")},
        {"books.png", w("Books and notes", "किताबें और नोट्स"),
         w("The Notes, Books and Worksheets tabs open documents in the reader. The page list on the left jumps to "
           "any page.",
           "नोट्स, किताबें और कार्यपत्रक टैब दस्तावेज़ों को रीडर में खोलते हैं। बाईं ओर की पृष्ठ सूची से किसी भी "
           "पृष्ठ पर जाएँ।")},
        {"practice.png", w("Practice", "अभ्यास"),
         w("Practice topics have levels. Three right answers in a row take you up a level; two wrong answers in a "
           "row take you one level down.",
           "अभ्यास विषयों में स्तर होते हैं। लगातार तीन सही उत्तर आपको अगले स्तर पर ले जाते हैं; लगातार दो गलत "
           "उत्तर एक स्तर नीचे ले आते हैं।")},
        {"mastery.png", w("Mastery", "महारत"),
         w("Your mastery of a topic grows with every level you pass. Pass the last level to master the topic.",
           "हर पार किए गए स्तर के साथ विषय पर आपकी महारत बढ़ती है। अंतिम स्तर पार करके विषय में महारत पाएँ।")},
        {"my_reports.png", w("My reports", "मेरी रिपोर्ट"),
         w("My Reports shows the time you spent and the mastery you reached, by subject and by category.",
           "मेरी रिपोर्ट में विषय और श्रेणी के अनुसार आपका बिताया समय और प्राप्त महारत दिखती है।")},
        {"manage_pofile.png", w("Your profile", "आपकी प्रोफ़ाइल"),
         w("Open your profile from the menu to change your name, class, board or language.",
           "अपना नाम, कक्षा, बोर्ड या भाषा बदलने के लिए मेनू से अपनी प्रोफ़ाइल खोलें।")},
        {"share.png", w("Extra content", "अतिरिक्त सामग्री"),
         w("The shelves below your subjects hold story books, audio books, simulations and activity videos.",
           "आपके विषयों के नीचे की अलमारियों में कहानी की किताबें, ऑडियो किताबें, सिमुलेशन और गतिविधि वीडियो हैं।")},
        {"test.png", w("Sample papers", "नमूना प्रश्नपत्र"),
         w("Classes 11 and 12 have sample papers on their shelves to prepare for the examinations.",
           "कक्षा 11 और 12 की अलमारियों में परीक्षा की तैयारी के लिए नमूना प्रश्नपत्र हैं।")},
        {"search.png", w("Search", "खोज"),
         w("The search button at the top finds any video, book or practice topic of your class.",
           "ऊपर का खोज बटन आपकी कक्षा का कोई भी वीडियो, किताब या अभ्यास विषय ढूँढता है।")},
    };
    return byBoardAndLanguage([](const Curriculum::Board &, Lang l) {
        boost::json::array list;
        for (const auto &entry : entries)
            list.push_back(
                {{"offlineicon", entry.icon}, {"name", str(entry.name.in(l))}, {"content", str(entry.content.in(l))}});
        return list;
    });
}

// The bank of a topic is an array of levels, and each level is an array of questions. Three levels
// of five questions give 15.
int countQuestions(const boost::json::array &levels)
{
    int n = 0;
    for (const auto &level : levels)
        n += int(level.as_array().size());
    return n;
}

// One class: its class file per language (both boards in each), its search file and its two
// question banks.
void writeClass(const QDir &data, const Curriculum::ClassPlan &plan, Counts &counts)
{
    // The search file is shared by both languages, so it is one object. Banks and class files are
    // written per language and need two each, with index 0 for English and 1 for Hindi.
    boost::json::object search;
    boost::json::object banks[2];
    boost::json::object classFiles[2];
    for (const auto &board : Curriculum::boards()) {
        boost::json::object searchByLanguage;
        for (Lang l : Curriculum::kLanguages) {
            const int li = l == Lang::Hindi ? 1 : 0;
            auto built = buildClassContent(board, l, plan);
            // Practice topics are already part of itemCount, so counts.items includes them and
            // counts.practiceTopics is a subset, not an addition.
            counts.items += built.itemCount;
            for (const auto &topic : built.practiceTopics) {
                // The topic id holds board, class and subject but no language. Topics of both
                // boards can therefore share one bank without clashing, and the same topic has the
                // same key in the English and the Hindi bank.
                auto levels = QuestionBank::levels(topic, l);
                // Has to come before the next line, which moves the levels away and leaves nothing
                // to count.
                counts.questions += countQuestions(levels);
                banks[li][str(topic.topicId)] = std::move(levels);
                ++counts.practiceTopics;
            }
            // Moves just the content out of built; searchParts is a separate member and is still
            // whole when it is taken below.
            boost::json::object byClass{{str(plan.id), std::move(built.content)}};
            // A class file is nested as board, language, class id, content. It keeps the language
            // level although it holds a single language, so that path is the same in every class
            // file.
            auto &byLanguage = classFiles[li][str(board.id)];
            byLanguage = boost::json::object{{lang(l), std::move(byClass)}};
            searchByLanguage[lang(l)] = std::move(built.searchParts);
        }
        search[str(board.id)] = std::move(searchByLanguage);
    }
    // Writing waits until the loop over the boards is done, because each file holds the data of
    // both boards.
    for (Lang l : Curriculum::kLanguages) {
        const int li = l == Lang::Hindi ? 1 : 0;
        const QString language = Curriculum::langId(l);
        JsonFiles::write(data.filePath(DriveLayout::classFile(plan.id, language)), classFiles[li]);
        JsonFiles::write(data.filePath(DriveLayout::questionFile(plan.id, language)), banks[li]);
        // Counts class files alone; the question bank and the search file written beside them are
        // left out of the number.
        ++counts.classFiles;
    }
    JsonFiles::write(data.filePath(DriveLayout::classSearchFile(plan.id)), search);
}

} // namespace

// Writes the files in a fixed order, but none of them is read back, so the order has no effect on
// their content. The returned counts cover the class plans, not the catalogue files.
Counts writeAll(const QString &dataFolder)
{
    const QDir data(dataFolder);
    // DriveLayout::boardsFile is the file's name within the folder and the unqualified
    // boardsFile() is the function above that builds its content. The lines below pair up in the
    // same way.
    JsonFiles::write(data.filePath(DriveLayout::boardsFile), boardsFile());
    JsonFiles::write(data.filePath(DriveLayout::classesFile), classesFile());
    JsonFiles::write(data.filePath(DriveLayout::languagesFile), languagesFile());
    JsonFiles::write(data.filePath(DriveLayout::streamsFile), streamsFile());
    JsonFiles::write(data.filePath(DriveLayout::appLanguageFile), appLanguageFile());
    JsonFiles::write(data.filePath(DriveLayout::allSubjectsFile), allSubjectsFile());
    JsonFiles::write(data.filePath(DriveLayout::howItWorksFile), howItWorksFile());
    Counts counts;
    // One Counts object passes through all the calls, so the totals run over every class, board
    // and language; a topic present for two boards in two languages counts four times.
    for (const auto &plan : Curriculum::classPlans())
        writeClass(data, plan, counts);
    return counts;
}

} // namespace CatalogueFiles
