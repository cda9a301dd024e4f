/*
 * Holds the fixed tables behind the demo content and the rules that combine them. Boards, streams
 * and subjects are literal lists; the class plans are built on first use from the streams and
 * subject ids. A plan's ids resolve through subject(), and board, plan and subject together select
 * a shelf's chapters in chaptersOf(). The other shelves follow from the subject's family or the
 * plan's stream. The tables are function-local statics that are not changed after construction, so
 * references and pointers into them stay valid.
 */
#include "Curriculum.h"

#include <stdexcept>

namespace Curriculum {

QString langId(Lang lang) { return lang == Lang::Hindi ? QStringLiteral("hindi") : QStringLiteral("english"); }

namespace {

// The literals are decoded as UTF-8, so this source must stay saved in that encoding for the
// Devanagari texts to survive.
Words w(const char *en, const char *hi) { return {QString::fromUtf8(en), QString::fromUtf8(hi)}; }

} // namespace

const QList<Board> &boards()
{
    static const QList<Board> list{
        {QStringLiteral("cbse"), w("cbse", "सीबीएसई"), 0},
        {QStringLiteral("mh_board"), w("maharashtra state board", "महाराष्ट्र राज्य बोर्ड"), 1},
    };
    return list;
}

const QList<Stream> &streams()
{
    static const QList<Stream> list{
        {QStringLiteral("science"), w("Science", "विज्ञान"), QStringLiteral("science.png")},
        {QStringLiteral("commerce"), w("Commerce", "वाणिज्य"), QStringLiteral("commerce.png")},
        {QStringLiteral("arts"), w("Arts", "कला"), QStringLiteral("arts.png")},
    };
    return list;
}

const QList<Subject> &subjects()
{
    // The ids are keys that classPlans() and extraShelves() repeat as plain strings, so renaming
    // one here means changing it there too. Each chapter pool has at least six entries, more than
    // the four chaptersOf() can ask for, which keeps a shelf free of repeated chapters. An empty
    // pool would make its modulo divide by zero.
    static const QList<Subject> list{
        {"maths", w("Mathematics", "गणित"), w("Maths", "गणित"), "#3F51B5", Glyph::Arithmetic, Family::Maths,
         {w("Number Systems", "संख्या पद्धति"), w("Fractions and Decimals", "भिन्न और दशमलव"),
          w("Algebra", "बीजगणित"), w("Geometry", "ज्यामिति"), w("Mensuration", "क्षेत्रमिति"),
          w("Data Handling", "आँकड़ों का प्रबंधन"), w("Trigonometry", "त्रिकोणमिति"),
          w("Probability", "प्रायिकता")}},
        {"science", w("Science", "विज्ञान"), w("Science", "विज्ञान"), "#2E7D32", Glyph::Atom, Family::Science,
         {w("Food and Nutrition", "भोजन और पोषण"), w("Motion and Measurement", "गति और मापन"),
          w("Light and Shadows", "प्रकाश और छाया"), w("Electricity", "विद्युत"),
          w("Plants and Photosynthesis", "पौधे और प्रकाश संश्लेषण"), w("Acids and Bases", "अम्ल और क्षारक")}},
        {"english", w("English", "अंग्रेज़ी"), w("English", "अंग्रेज़ी"), "#C2185B", Glyph::Letters, Family::Language,
         {w("Reading Comprehension", "पठन बोध"), w("Grammar: Tenses", "व्याकरण: काल"), w("Poetry", "कविता"),
          w("Letter Writing", "पत्र लेखन"), w("Short Stories", "लघु कहानियाँ"), w("Vocabulary", "शब्दावली")}},
        {"social_science", w("Social Science", "सामाजिक विज्ञान"), w("Social Science", "सामाजिक विज्ञान"),
         "#EF6C00", Glyph::Globe, Family::Social,
         {w("Our Earth", "हमारी पृथ्वी"), w("Early Civilisations", "प्रारंभिक सभ्यताएँ"),
          w("Maps and Globes", "मानचित्र और ग्लोब"), w("Local Government", "स्थानीय शासन"),
          w("Resources", "संसाधन"), w("The Constitution", "संविधान")}},
        {"physics", w("Physics", "भौतिकी"), w("Physics", "भौतिकी"), "#1565C0", Glyph::Atom, Family::Science,
         {w("Units and Measurement", "मात्रक और मापन"), w("Laws of Motion", "गति के नियम"),
          w("Work and Energy", "कार्य और ऊर्जा"), w("Gravitation", "गुरुत्वाकर्षण"), w("Oscillations", "दोलन"),
          w("Current Electricity", "विद्युत धारा")}},
        {"chemistry", w("Chemistry", "रसायन विज्ञान"), w("Chemistry", "रसायन"), "#6A1B9A", Glyph::Flask,
         Family::Science,
         {w("Structure of Atom", "परमाणु की संरचना"), w("Chemical Bonding", "रासायनिक आबंधन"),
          w("States of Matter", "द्रव्य की अवस्थाएँ"), w("Equilibrium", "साम्यावस्था"),
          w("Organic Chemistry Basics", "कार्बनिक रसायन के मूल सिद्धांत"), w("Solutions", "विलयन")}},
        {"biology", w("Biology", "जीव विज्ञान"), w("Biology", "जीव विज्ञान"), "#00897B", Glyph::Leaf, Family::Science,
         {w("The Living World", "जीव जगत"), w("Cell: The Unit of Life", "कोशिका: जीवन की इकाई"),
          w("Plant Physiology", "पादप कार्यिकी"), w("Human Physiology", "मानव कार्यिकी"),
          w("Genetics", "आनुवंशिकी"), w("Ecology", "पारिस्थितिकी")}},
        {"accountancy", w("Accountancy", "लेखाशास्त्र"), w("Accountancy", "लेखाशास्त्र"), "#5D4037", Glyph::Chart,
         Family::Commerce,
         {w("Introduction to Accounting", "लेखांकन का परिचय"), w("Journal Entries", "रोज़नामचा प्रविष्टियाँ"),
          w("Ledger", "खाता बही"), w("Trial Balance", "तलपट"), w("Depreciation", "मूल्यह्रास"),
          w("Financial Statements", "वित्तीय विवरण")}},
        {"business_studies", w("Business Studies", "व्यवसाय अध्ययन"), w("Business", "व्यवसाय"), "#455A64",
         Glyph::Chart, Family::Commerce,
         {w("Nature of Business", "व्यवसाय की प्रकृति"), w("Forms of Organisation", "संगठन के स्वरूप"),
          w("Principles of Management", "प्रबंधन के सिद्धांत"), w("Marketing", "विपणन"),
          w("Business Finance", "व्यावसायिक वित्त"), w("Consumer Protection", "उपभोक्ता संरक्षण")}},
        {"economics", w("Economics", "अर्थशास्त्र"), w("Economics", "अर्थशास्त्र"), "#F9A825", Glyph::Chart,
         Family::Commerce,
         {w("Introduction to Economics", "अर्थशास्त्र का परिचय"), w("Demand and Supply", "माँग और पूर्ति"),
          w("Money and Banking", "मुद्रा और बैंकिंग"), w("National Income", "राष्ट्रीय आय"),
          w("Statistics for Economics", "अर्थशास्त्र में सांख्यिकी"), w("Indian Economy", "भारतीय अर्थव्यवस्था")}},
        {"history", w("History", "इतिहास"), w("History", "इतिहास"), "#8D6E63", Glyph::Hourglass, Family::Social,
         {w("Early Societies", "प्रारंभिक समाज"), w("Empires", "साम्राज्य"),
          w("Changing Traditions", "बदलती परंपराएँ"), w("Kings and Chronicles", "राजा और इतिवृत्त"),
          w("Colonialism", "उपनिवेशवाद"), w("The Freedom Movement", "स्वतंत्रता आंदोलन")}},
        {"political_science", w("Political Science", "राजनीति विज्ञान"), w("Political Sci.", "राजनीति विज्ञान"),
         "#AD1457", Glyph::Pillars, Family::Social,
         {w("Constitution: Why and How", "संविधान: क्यों और कैसे"),
          w("Rights in the Constitution", "संविधान में अधिकार"),
          w("Election and Representation", "चुनाव और प्रतिनिधित्व"), w("The Judiciary", "न्यायपालिका"),
          w("Federalism", "संघवाद"), w("Local Governments", "स्थानीय सरकारें")}},
        {"geography", w("Geography", "भूगोल"), w("Geography", "भूगोल"), "#0277BD", Glyph::Globe, Family::Social,
         {w("Geography as a Discipline", "भूगोल एक विषय के रूप में"), w("The Earth", "पृथ्वी"),
          w("Landforms", "भू-आकृतियाँ"), w("Climate", "जलवायु"), w("Oceans", "महासागर"),
          w("Life on the Earth", "पृथ्वी पर जीवन")}},
    };
    return list;
}

const Subject &subject(const QString &id)
{
    // The result refers to the table's own entry, so it can be kept. An id missing from the table
    // ends in the exception below; there is no null or default subject to test for.
    for (const auto &s : subjects())
        if (s.id == id)
            return s;
    throw std::invalid_argument("unknown subject " + id.toStdString());
}

const QList<ClassPlan> &classPlans()
{
    static const QList<ClassPlan> list = [] {
        QList<ClassPlan> plans;
        // The position of an id in these lists matters: chaptersOf() derives the number of
        // chapters from it, so reordering subjects changes the shelves.
        const QStringList school{"maths", "science", "english", "social_science"};
        for (int n = 6; n <= 10; ++n)
            plans.append({QString::number(n), n, nullptr, school});
        for (int n = 11; n <= 12; ++n) {
            // The loop variable has to be a reference into the static list, since its address is
            // stored in the plan; a copy would leave that pointer dangling.
            for (const auto &stream : streams()) {
                QStringList ids;
                // A stream id not tested here falls into the last branch and gets the arts
                // subjects.
                if (stream.id == QLatin1String("science"))
                    ids = {"physics", "chemistry", "maths", "biology"};
                else if (stream.id == QLatin1String("commerce"))
                    ids = {"accountancy", "business_studies", "economics"};
                else
                    ids = {"history", "political_science", "geography"};
                plans.append({QString::number(n) + '_' + stream.id, n, &stream, ids});
            }
        }
        return plans;
    }();
    return list;
}

QStringList classNumbers()
{
    // One entry per number, although 11 and 12 have three plans each. The range has to agree with
    // the two loops in classPlans().
    QStringList numbers;
    for (int n = 6; n <= 12; ++n)
        numbers << QString::number(n);
    return numbers;
}

QList<Words> chaptersOf(const Board &board, const ClassPlan &plan, const Subject &subject)
{
    const auto &pool = subject.chapterPool;
    // indexOf() gives -1 for a subject outside the plan; as class numbers start at 6, the sum
    // below stays positive and the count in range.
    const int subjectIndex = int(plan.subjectIds.indexOf(subject.id));
    // The remainder is 0, 1 or 2, hence two to four chapters. Science has index 1 in class 7, so 2
    // + 8 % 3 gives four.
    const int count = 2 + (plan.number + subjectIndex) % 3;
    // Each class starts two chapters after the one below it: class 7 starts at 2 for CBSE and at 3
    // for the state board.
    const int first = (plan.number - 6) * 2 + board.chapterShift;
    QList<Words> chapters;
    // The window wraps at the end of the pool. Class 7 science on the state board takes entries 3,
    // 4, 5 and then 0 of its six, so "Food and Nutrition" comes last.
    for (int i = 0; i < count; ++i)
        chapters.append(pool[(first + i) % pool.size()]);
    return chapters;
}

QStringList subjectCategories(const Subject &subject)
{
    // Listed as a publisher would write them, not in tab order: the program sorts the tabs.
    QStringList ids{"video_lessons", "books_ncert", "practice", "books_notes", "worksheets"};
    // The test is on the family, so physics, chemistry and biology get this category as well as
    // school science.
    if (subject.family == Family::Science)
        ids << "classroom_activities";
    if (subject.family == Family::Maths)
        ids << "ncert_video_solutions" << "ncert_pdf_solutions";
    return ids;
}

QList<ExtraShelf> extraShelves(const ClassPlan &plan)
{
    // Null means a class below 11. This branch has to come first, because the code after it
    // dereferences the stream. The subject ids named in the shelves are all part of the matching
    // plan; keep that true when a plan's subjects change.
    if (!plan.stream)
        return {
            {"books", {"english", "social_science", "science"}},
            {"audio_books", {"english", "social_science"}},
            {"simulation_content", {"maths", "science"}},
            {"activity_videos", {"science", "maths"}},
            {"digital_charts", {"social_science", "science"}},
        };
    const QString &stream = plan.stream->id;
    if (stream == QLatin1String("science"))
        return {
            {"books", plan.subjectIds},
            {"audio_books", {"biology", "chemistry"}},
            {"simulation_content", {"physics", "maths"}},
            {"video_practicals", {"physics", "chemistry", "biology"}},
            {"sample_papers", plan.subjectIds},
        };
    if (stream == QLatin1String("commerce"))
        return {
            {"books", plan.subjectIds},
            {"audio_books", {"economics", "business_studies"}},
            {"sample_papers", plan.subjectIds},
        };
    return {
        {"books", plan.subjectIds},
        {"audio_books", {"history", "geography"}},
        {"digital_charts", {"geography", "history"}},
        {"sample_papers", plan.subjectIds},
    };
}

int seedOf(const QString &text)
{
    // The multiplication relies on overflow: unsigned arithmetic wraps modulo 2^32, which is well
    // defined. The text "a" hashes to 3826002220 and so yields 2220.
    quint32 hash = 2166136261u; // FNV-1a over the UTF-16 code units
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    // Reducing before the cast keeps the result between 0 and 99999, so it fits an int and is not
    // negative.
    return int(hash % 100000u);
}

} // namespace Curriculum
