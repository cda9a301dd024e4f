/*
 * Builds a search index of any size from nothing but the entry number, so the same count gives the
 * same bytes each time. entryText() turns a number into a title, item() wraps that title in a
 * content record, and searchFile() nests both under board and language. entryLines() uses the same
 * titles in the same order, which makes its output a fair reference for what a search of the JSON
 * should find.
 */
#include "LargeSearchIndex.h"

#include <boost/json.hpp>

#include <array>
#include <string>

namespace LargeSearchIndex {

namespace {

// Chapter names in both languages; an entry's chapter is the n-th modulo the count.
constexpr std::array<const char *, 25> kEnglish{
    "Fractions and decimals", "Knowing our numbers", "Integers on the number line", "Algebraic expressions",
    "Lines and angles", "Triangles and their properties", "Perimeter and area", "Data handling",
    "Nutrition in plants", "Heat and temperature", "Acids, bases and salts", "Weather and climate",
    "Motion and time", "Electric current and circuits", "Light and reflection", "Water: a precious resource",
    "Forests: our lifeline", "Our environment", "Inside our earth", "Tracing changes through a thousand years",
    "New kings and kingdoms", "The Mughal empire", "Equality in democracy", "Understanding media", "Markets around us"};
// Both name lists run in the same chapter order, and entryText() has their length, 25, written
// into its modulo.
constexpr std::array<const char *, 25> kHindi{
    "भिन्न और दशमलव", "संख्याओं से परिचय", "पूर्णांक", "बीजीय व्यंजक", "रेखा एवं कोण", "त्रिभुज और उसके गुण",
    "परिमाप और क्षेत्रफल", "आँकड़ों का प्रबंधन", "पादपों में पोषण", "ऊष्मा", "अम्ल, क्षारक और लवण",
    "मौसम, जलवायु", "गति एवं समय", "विद्युत धारा", "प्रकाश", "जल: एक बहुमूल्य संसाधन", "वन: हमारी जीवन रेखा",
    "हमारा पर्यावरण", "हमारी पृथ्वी के अंदर", "हज़ार वर्षों के दौरान", "नए राजा और उनके राज्य", "मुग़ल साम्राज्य",
    "लोकतंत्र में समानता", "मीडिया को समझना", "हमारे आस-पास के बाज़ार"};
constexpr std::array<const char *, 4> kSubjects{"maths", "science", "social_science", "english"};
// The order matches the two lists of kinds below: searchFile() and entryText() pick from all three
// with the same index.
constexpr std::array<const char *, 3> kCategories{"video_lessons", "books_ncert", "practice"};
constexpr std::array<const char *, 3> kEnglishKinds{"video lesson", "book chapter", "practice"};
constexpr std::array<const char *, 3> kHindiKinds{"वीडियो पाठ", "पुस्तक अध्याय", "अभ्यास"};

std::string entryText(int n)
{
    // Entries 2k and 2k+1 share a chapter in two languages, so names repeat after 50 entries and
    // the number n / 50 + 1 keeps each title unique. Entry 101 is Hindi, chapter 0, number 3 and
    // kind 2 (practice).
    const bool hindi = n % 2 == 1;
    const int chapter = (n / 2) % 25;
    const int kind = (n / 50) % 3;
    const std::string name = hindi ? kHindi[size_t(chapter)] : kEnglish[size_t(chapter)];
    return name + " " + std::to_string(n / 50 + 1) + (hindi ? ": उदाहरण सहित समझें – " : ": worked examples – ")
        + (hindi ? kHindiKinds[size_t(kind)] : kEnglishKinds[size_t(kind)]);
}

boost::json::object item(int n, int k, const std::string &title)
{
    const std::string subject = kSubjects[size_t(n % 4)];
    const std::string id = "cbse-7-" + subject + "-" + std::to_string(n) + "-" + std::to_string(k);
    boost::json::object o;
    o["id"] = id;
    o["name"] = title;
    o["description"] = "A short lesson on " + title + ".";
    o["offlineLink"] = subject + "/" + id + ".mp4";
    o["offlineThumbnail"] = subject + "/" + subject + std::to_string(n % 12 + 1) + ".png";
    o["shortlisted"] = "false";
    o["subjectID"] = subject;
    // Cuts at the first space from byte 12 on: "Fractions and decimals 1: …" gives "Fractions
    // and". Cutting at a space never splits a multi-byte Hindi character.
    o["topicName"] = title.substr(0, title.find(' ', 12));
    o["subjectName"] = subject;
    return o;
}

} // namespace

QByteArray searchFile(int entries)
{
    boost::json::array parts;
    boost::json::object part;
    for (int n = 0; n < entries; ++n) {
        const std::string text = entryText(n);
        const char *category = kCategories[size_t((n / 50) % 3)];
        boost::json::array items;
        // Even entries get one item, odd ones two, told apart by the k at the end of their id.
        for (int k = 0; k < 1 + n % 2; ++k) {
            auto o = item(n, k, text);
            if (std::string_view(category) == "practice")
                o["t_name"] = text;
            items.push_back(std::move(o));
        }
        part[text] = boost::json::object{{category, std::move(items)}};
        // The size counts distinct keys, so it relies on unique titles. With 2,500 entries the
        // parts hold 1,000, 1,000 and 500; with none the list stays empty.
        if (part.size() == 1000 || n + 1 == entries) {
            parts.push_back(std::move(part));
            part = {};
        }
    }
    const boost::json::object file{{"cbse", boost::json::object{{"english", std::move(parts)}}}};
    return QByteArray::fromStdString(boost::json::serialize(file));
}

QByteArray entryLines(int entries)
{
    std::string lines;
    for (int n = 0; n < entries; ++n)
        lines += entryText(n) + '\n';
    return QByteArray::fromStdString(lines);
}

// Each query is a word of the first chapter name in its language, so it matches entries 0, 50,
// 100… or 1, 51, 101… and must change along with that name.
QString englishQuery() { return QStringLiteral("Fractions"); }
QString hindiQuery() { return QString::fromUtf8("भिन्न"); }

} // namespace LargeSearchIndex
