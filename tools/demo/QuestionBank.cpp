/*
 * Builds the practice questions of a topic as nested JSON: an array of levels, each an array of
 * objects with one member, the question id, whose value is the question. levels walks the grid of
 * levels and questions and picks a source for each place: pictures or arithmetic for maths, a
 * fixed list of facts for the other families. Each source puts the correct option first and hands
 * its texts to question, which gives them one common shape. Choices derive from the topic's seed,
 * without random numbers, so the same topic and language give the same questions.
 */
#include "QuestionBank.h"

#include "JsonFiles.h"

using Curriculum::Family;
using Curriculum::Lang;
using Curriculum::Words;
using JsonFiles::str;

namespace QuestionBank {

namespace {

// One question in both languages. The position of the options carries the answer, so reordering
// them changes which one counts as correct.
struct Fact {
    Words question;
    Words options[4]; // the first is correct
};

// The literals hold Devanagari text as UTF-8, so they are decoded explicitly.
Words w(const char *en, const char *hi) { return {QString::fromUtf8(en), QString::fromUtf8(hi)}; }
// For texts that read alike in both languages: numbers, formulas and the English words that the
// language questions ask about.
Words same(const char *text) { return {QString::fromUtf8(text), QString::fromUtf8(text)}; }

// Returns the fact list of a family by reference; the lists are built once, on the first call, and
// live until the program ends. Each holds six facts. levels relies on a list having at least
// questionsPerLevel entries to keep a fact from appearing twice within a level.
const QList<Fact> &facts(Family family)
{
    static const QList<Fact> science{
        {w("Which gas do plants take in for photosynthesis?", "प्रकाश संश्लेषण के लिए पौधे कौन-सी गैस लेते हैं?"),
         {w("Carbon dioxide", "कार्बन डाइऑक्साइड"), w("Oxygen", "ऑक्सीजन"), w("Nitrogen", "नाइट्रोजन"),
          w("Hydrogen", "हाइड्रोजन")}},
        {w("What is the SI unit of force?", "बल का SI मात्रक क्या है?"),
         {w("Newton", "न्यूटन"), w("Joule", "जूल"), w("Watt", "वाट"), w("Pascal", "पास्कल")}},
        {w("At what temperature does water boil at sea level?", "समुद्र तल पर पानी किस तापमान पर उबलता है?"),
         {same("100 °C"), same("50 °C"), same("0 °C"), same("212 °C")}},
        {w("Which organ pumps blood through the body?", "शरीर में रक्त को कौन-सा अंग पंप करता है?"),
         {w("Heart", "हृदय"), w("Lungs", "फेफड़े"), w("Liver", "यकृत"), w("Kidney", "गुर्दा")}},
        {w("What is the chemical formula of water?", "पानी का रासायनिक सूत्र क्या है?"),
         {same("H2O"), same("CO2"), same("O2"), same("NaCl")}},
        {w("In which of these does light travel fastest?", "इनमें से किसमें प्रकाश सबसे तेज़ चलता है?"),
         {w("Vacuum", "निर्वात"), w("Water", "पानी"), w("Glass", "काँच"), w("Diamond", "हीरा")}},
    };
    static const QList<Fact> language{
        {w("Choose the noun in: 'The cat sleeps.'", "वाक्य 'The cat sleeps.' में संज्ञा चुनिए।"),
         {same("cat"), same("sleeps"), same("The"), same("quickly")}},
        {w("What is the plural of 'child'?", "'child' का बहुवचन क्या है?"),
         {same("children"), same("childs"), same("childes"), same("child's")}},
        {w("Pick the past tense of 'go'.", "'go' का भूतकाल रूप चुनिए।"),
         {same("went"), same("goes"), same("going"), same("goed")}},
        {w("Which word is an adjective?", "कौन-सा शब्द विशेषण है?"),
         {same("happy"), same("run"), same("quickly"), same("under")}},
        {w("The opposite of 'ancient' is:", "'ancient' का विलोम शब्द है:"),
         {same("modern"), same("old"), same("early"), same("past")}},
        {w("Fill in: She ___ to school every day.", "रिक्त स्थान भरिए: She ___ to school every day."),
         {same("goes"), same("go"), same("going"), same("gone")}},
    };
    static const QList<Fact> social{
        {w("Which is the largest ocean?", "सबसे बड़ा महासागर कौन-सा है?"),
         {w("Pacific Ocean", "प्रशांत महासागर"), w("Indian Ocean", "हिंद महासागर"),
          w("Atlantic Ocean", "अटलांटिक महासागर"), w("Arctic Ocean", "आर्कटिक महासागर")}},
        {w("In which year did the Constitution of India come into force?", "भारत का संविधान किस वर्ष लागू हुआ?"),
         {same("1950"), same("1947"), same("1942"), same("1952")}},
        {w("Which planet do we live on?", "हम किस ग्रह पर रहते हैं?"),
         {w("Earth", "पृथ्वी"), w("Mars", "मंगल"), w("Venus", "शुक्र"), w("Jupiter", "बृहस्पति")}},
        {w("The Harappan civilisation grew along which river?", "हड़प्पा सभ्यता किस नदी के किनारे विकसित हुई?"),
         {w("Indus", "सिंधु"), w("Ganga", "गंगा"), w("Nile", "नील"), w("Yamuna", "यमुना")}},
        {w("Who heads a gram panchayat?", "ग्राम पंचायत का प्रमुख कौन होता है?"),
         {w("Sarpanch", "सरपंच"), w("Mayor", "महापौर"), w("Governor", "राज्यपाल"), w("Collector", "ज़िलाधिकारी")}},
        {w("How many continents are there?", "कितने महाद्वीप हैं?"), {same("7"), same("5"), same("6"), same("8")}},
    };
    static const QList<Fact> commerce{
        {w("Assets = Liabilities + ?", "परिसंपत्तियाँ = देयताएँ + ?"),
         {w("Capital", "पूँजी"), w("Expenses", "व्यय"), w("Income", "आय"), w("Drawings", "आहरण")}},
        {w("In which book is a transaction recorded first?", "लेन-देन सबसे पहले किस पुस्तक में दर्ज होता है?"),
         {w("Journal", "रोज़नामचा"), w("Ledger", "खाता बही"), w("Trial balance", "तलपट"),
          w("Balance sheet", "तुलन पत्र")}},
        {w("When the price of a good rises, its demand usually:", "किसी वस्तु की कीमत बढ़ने पर उसकी माँग सामान्यतः:"),
         {w("falls", "घटती है"), w("rises", "बढ़ती है"), w("stays the same", "समान रहती है"),
          w("doubles", "दोगुनी हो जाती है")}},
        {w("Which is the central bank of India?", "भारत का केंद्रीय बैंक कौन-सा है?"),
         {w("Reserve Bank of India", "भारतीय रिज़र्व बैंक"), w("State Bank of India", "भारतीय स्टेट बैंक"),
          w("Punjab National Bank", "पंजाब नेशनल बैंक"), w("Bank of Baroda", "बैंक ऑफ़ बड़ौदा")}},
        {w("Which function of management comes first?", "प्रबंधन का कौन-सा कार्य सबसे पहले आता है?"),
         {w("Planning", "नियोजन"), w("Controlling", "नियंत्रण"), w("Staffing", "नियुक्तिकरण"),
          w("Directing", "निर्देशन")}},
        {w("What does GDP stand for?", "GDP का पूरा रूप क्या है?"),
         {w("Gross Domestic Product", "सकल घरेलू उत्पाद"), w("General Demand Price", "सामान्य माँग मूल्य"),
          w("Gross Daily Payment", "सकल दैनिक भुगतान"), w("Government Debt Plan", "सरकारी ऋण योजना")}},
    };
    // Listing each family instead of using a default lets a compiler warn when a new one is added.
    // Maths stands here only to complete the switch, since levels makes its questions without this
    // function.
    switch (family) {
    case Family::Science:
        return science;
    case Family::Language:
        return language;
    case Family::Social:
        return social;
    case Family::Commerce:
    case Family::Maths:
        break;
    }
    return commerce;
}

// With image set, the value is a picture's file name instead of text to show.
boost::json::object option(const char *key, const QString &value, bool image = false)
{
    return {{"key", key}, {"type", image ? "image" : "text"}, {"value", str(value)}};
}

// The question object in the member order of the bank's files.
boost::json::object question(const QString &text, const QString &image, const QString (&options)[4],
                             const QString &feedback, const QString &feedbackImage, bool imageOptions = false)
{
    // Members without content are still written: an empty QString becomes "", so questions with
    // and without pictures have the same members. The imageOptions flag applies to all four
    // options together.
    return {{"q", str(text)},
            {"questionImage", str(image)},
            {"A", option("A", options[0], imageOptions)},
            {"B", option("B", options[1], imageOptions)},
            {"C", option("C", options[2], imageOptions)},
            {"D", option("D", options[3], imageOptions)},
            {"correct_feedback", str(feedback)},
            {"feedbackImage", str(feedbackImage)}};
}

// Gives "The answer is Newton." in English; the Hindi sentence ends with a danda instead of a full
// stop.
QString answerFeedback(const QString &answer, Lang lang)
{
    return (lang == Lang::Hindi ? QString::fromUtf8("सही उत्तर: ") : QStringLiteral("The answer is ")) + answer
        + (lang == Lang::Hindi ? QString::fromUtf8("।") : QStringLiteral("."));
}

// Arithmetic that grows harder by level: sums, then products, then differences.
boost::json::object arithmetic(int level, int seed, Lang lang, const QString &feedbackImage)
{
    // For a seed of 0 or more, a runs from 2 to 49 and b from 2 to 12. Seed 138 gives a = 2 + 138
    // % 48 = 44 and b = 2 + 19 % 11 = 10, so level 1 asks 44 + 10.
    const int a = 2 + seed % 48, b = 2 + (seed / 7) % 11;
    int result = 0;
    QString expression;
    switch (level) {
    case 1:
        result = a + b, expression = QStringLiteral("%1 + %2").arg(a).arg(b);
        break;
    case 2:
        // The first factor is folded into 1 to 12, which keeps products within 144: a = 44 becomes
        // 44 % 12 + 1 = 9, and with b = 10 the question is 9 × 10.
        result = (a % 12 + 1) * b, expression = QStringLiteral("%1 × %2").arg(a % 12 + 1).arg(b);
        break;
    default:
        // The question is built backwards from its result: for a = 44 and b = 10 it asks 54 − 10.
        // The result is a itself, so it cannot be negative.
        result = a, expression = QStringLiteral("%1 − %2").arg(a + b).arg(b);
        break;
    }
    const QString text = lang == Lang::Hindi ? expression + QString::fromUtf8(" कितना होता है?")
                                             : "What is " + expression + '?';
    // The wrong options lie 1, 10 and 2 above the result, so the four always differ. For 54 they
    // are 55, 64 and 56.
    const QString options[4]{QString::number(result), QString::number(result + 1),
                             QString::number(result + 10), QString::number(result + 2)};
    return question(text, {}, options, expression + " = " + options[0], feedbackImage);
}

boost::json::object shapeQuestion(Lang lang)
{
    QString options[4];
    // The triangle must stay the first entry of shapePictures, because the first option is stored
    // as the correct one.
    for (int i = 0; i < 4; ++i)
        options[i] = shapePictures[i];
    const QString text = lang == Lang::Hindi ? QString::fromUtf8("इनमें से कौन-सी आकृति त्रिभुज है?")
                                             : QStringLiteral("Which of these shapes is a triangle?");
    const QString feedback = lang == Lang::Hindi ? QString::fromUtf8("त्रिभुज की तीन भुजाएँ होती हैं।")
                                                 : QStringLiteral("A triangle has three sides.");
    return question(text, {}, options, feedback, {}, true);
}

boost::json::object countSidesQuestion(Lang lang)
{
    // The right count comes first and has to match the shape drawn in countSidesPicture, as does
    // the feedback about a hexagon below.
    const QString options[4]{"6", "5", "8", "4"};
    const QString text = lang == Lang::Hindi ? QString::fromUtf8("चित्र में दिखाई गई आकृति की कितनी भुजाएँ हैं?")
                                             : QStringLiteral("How many sides does the shape in the picture have?");
    const QString feedback = lang == Lang::Hindi ? QString::fromUtf8("षट्भुज की छह भुजाएँ होती हैं।")
                                                 : QStringLiteral("A hexagon has six sides.");
    return question(text, countSidesPicture, options, feedback, {});
}

// Picks the language for the question and its options before building the feedback, so the answer
// named there is worded exactly like the first option.
boost::json::object factQuestion(const Fact &fact, Lang lang, const QString &feedbackImage)
{
    QString options[4];
    for (int i = 0; i < 4; ++i)
        options[i] = fact.options[i].in(lang);
    return question(fact.question.in(lang), {}, options, answerFeedback(options[0], lang), feedbackImage);
}

} // namespace

// Levels and questions are stored in ascending order. Maths opens its first two levels with a
// picture question; its remaining places are arithmetic. The topic must point to a subject, which
// is read without a check.
boost::json::array levels(const PracticeTopic &topic, Lang lang)
{
    const Family family = topic.subject->family;
    boost::json::array result;
    for (int level = 1; level <= levelsPerTopic; ++level) {
        boost::json::array entries;
        for (int q = 0; q < questionsPerLevel; ++q) {
            // The last question of each level shows a picture with its feedback.
            const QString feedbackImage = q + 1 == questionsPerLevel ? wellDonePicture : QString();
            boost::json::object body;
            // The two picture questions take no feedback picture. Nothing is lost, as they stand
            // first in a level and the picture belongs to the last question.
            if (family == Family::Maths && q == 0 && level == 1)
                body = shapeQuestion(lang);
            else if (family == Family::Maths && q == 0 && level == 2)
                body = countSidesQuestion(lang);
            else if (family == Family::Maths)
                body = arithmetic(level, topic.seed + 31 * level + 7 * q, lang, feedbackImage);
            else {
                const auto &bank = facts(family);
                // A topic walks through twelve consecutive places of a six-fact list, so it meets
                // each fact twice, but never twice in one level. With seed 5, level 1 takes facts
                // 3, 4, 5 and 0, and level 2 goes on with 1.
                body = factQuestion(bank[(topic.seed + level * questionsPerLevel + q) % bank.size()], lang,
                                    feedbackImage);
            }
            // Both numbers count from 1: the third question of level 2 ends in "_l2_q3". The
            // language is not added here.
            const QString id = topic.topicId + "_l" + QString::number(level) + "_q" + QString::number(q + 1);
            entries.push_back(boost::json::object{{str(id), std::move(body)}});
        }
        result.push_back(std::move(entries));
    }
    return result;
}

} // namespace QuestionBank
