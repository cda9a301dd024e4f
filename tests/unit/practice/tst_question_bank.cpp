#include "ContentDrive.h"
#include "OnlineSandbox.h"
#include "PracticeFixtures.h"

#include "config/ConfigReader.h"
#include "services/content/HostContent.h"
#include "services/database/Database.h"
#include "services/manager/IpManager.h"
#include "services/manager/PathMgr.h"
#include "services/manager/UserMgr.h"
#include "services/practice/QuestionBank.h"
#include "support/ServerProcess.h"
#include "support/TestSupport.h"
#include "util/Json.h"
#include "util/Randomness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using TestSupport::Sandbox;
using namespace PracticeFixtures;

namespace {

// The default class "6" matches the "Class6..." bank files that the drive tests write, so a test
// passing another class needs a bank file named for it.
User pupil(const QString &language, const QString &classID = QStringLiteral("6"))
{
    return User{}.copyWith({.id = QStringLiteral("u1"),
                            .boardID = QStringLiteral("cbse"),
                            .classID = classID,
                            .language = language,
                            .studentName = QStringLiteral("Asha")});
}

// Joins the ids in list order, so comparing two such strings compares the order of the questions
// as well as their set.
QString idsOf(const LevelQuestions &level)
{
    QStringList ids;
    for (const auto &question : level.questions)
        ids << question.id;
    return ids.join(u' ');
}

// Turns the outcome of a parse into a text: the failure's words when levelsFromJson throws, an
// empty string when it reads the bank. An empty result therefore means success to malformedBank.
QString levelsFailure(const QByteArray &json)
{
    try {
        levelsFromJson(Json::parse(json));
    } catch (const std::exception &e) {
        return failureText(e);
    }
    return {};
}

} // namespace

// The question bank: reading questions (their options shuffled and keyed anew), the bank's file
// and online source, and the pictures the questions name.
class TestQuestionBank : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each test function and again before each data row, so rows cannot
    // pass content or a signed-in pupil on to one another.
    void init()
    {
        resetContentState();
        UserMgr::reset();
    }
    // Runs after a failed check too, so a scripted or seeded source does not stay installed for
    // the test that follows.
    void cleanup() { Randomness::install(nullptr); }

    // Every one of the 24 orders of the four options is reachable, each keyed A to D by its
    // place, and in every one the answer is the option the bank stored under "A".
    void rekeyingKeepsTheAnswerForEveryPermutation()
    {
        // The four values differ from one another, which lets the joined values identify an order
        // and leaves exactly one option equal to the answer "4".
        const auto object = Json::parseObject(questionJson(QStringLiteral("2 + 2?"), QStringLiteral("4"), QStringLiteral("3"),
                                                           QStringLiteral("5"), QStringLiteral("22")));
        QSet<QString> orders;
        // The three loops cover the draws of one shuffle of four items: 4 choices, then 3, then 2,
        // so 4 * 3 * 2 = 24 scripts.
        for (quint32 a = 0; a < 4; ++a) {
            for (quint32 b = 0; b < 3; ++b) {
                for (quint32 c = 0; c < 2; ++c) {
                    // A fresh source is installed for each script, so the question starts at the
                    // first of its three numbers and not where the previous question stopped.
                    Randomness::install(std::make_unique<ScriptedRandomness>(QList<quint32>{a, b, c}));
                    const Question question = Question::fromJSON(object);
                    QStringList keys, values;
                    int right = 0;
                    for (const auto &option : question.options) {
                        keys << option.key;
                        values << option.value;
                        right += question.isAnsweredBy(option) ? 1 : 0;
                    }
                    // The keys follow the place on screen whatever the shuffle did, so they read
                    // A, B, C, D here even when the values behind them have moved.
                    QCOMPARE(keys, (QStringList{"A", "B", "C", "D"}));
                    QCOMPARE(right, 1);
                    // The answer keeps its stored key "A" although the options were keyed anew. If
                    // "4" lands in third place, its option carries the key "C" and must still
                    // count as right, so matching on the key would mark the wrong option.
                    QCOMPARE(question.answer, (Option{QStringLiteral("A"), OptionType::text, QStringLiteral("4")}));
                    orders.insert(values.join(u','));
                }
            }
        }
        // With 24 scripts and a set that drops duplicates, a size of 24 means no two scripts led
        // to the same order.
        QCOMPARE(orders.size(), 24);
    }

    void optionFields_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("key");
        // The type travels through the data table as an int and is cast back to OptionType in
        // optionFields.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value");
        QTest::newRow("text") << QByteArray(R"({"key": "B", "type": "text", "value": "x"})") << "B" << int(OptionType::text) << "x";
        // This row and the next have no "key" and expect an empty one: a missing key is read
        // without complaint, whereas malformedBank expects a failure for a missing "value".
        QTest::newRow("any other type is a picture") << QByteArray(R"({"type": "img", "value": "p.png"})") << "" << int(OptionType::image) << "p.png";
        QTest::newRow("no type") << QByteArray(R"({"value": "x"})") << "" << int(OptionType::unset) << "x";
    }
    void optionFields()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, key);
        QFETCH(int, type);
        QFETCH(QString, value);
        QCOMPARE(Option::fromMap(Json::parseObject(json)), (Option{key, OptionType(type), value}));
    }

    // Two options with the same text are both the right answer.
    void sameValueCountsAsRight()
    {
        // The right answer and the first wrong option are both "1". Since an option is matched by
        // what it says and not by where it came from, two of the four count as right.
        const auto question = Question::fromJSON(Json::parseObject(questionJson(QStringLiteral("q"), QStringLiteral("1"),
                                                                                QStringLiteral("1"), QStringLiteral("2"),
                                                                                QStringLiteral("3"))));
        int right = 0;
        for (const auto &option : question.options)
            right += question.isAnsweredBy(option) ? 1 : 0;
        QCOMPARE(right, 2);
    }

    // Levels are numbered from 1 in bank order; each level's questions come in a random order,
    // the same for the same randomness.
    void levelsNumberedAndShuffled()
    {
        // Three levels of four questions, with ids built as q_l<level>_<number>, so an id such as
        // q_l2_3 tells both the level and the place in the bank.
        const QByteArray json = levelsJson(3, 4);
        Randomness::install(std::make_unique<SeededRandomness>(7));
        const auto first = levelsFromJson(Json::parse(json));
        // The same seed is installed a second time because the first read has already drawn
        // numbers from its source; reading on from there would give other orders.
        Randomness::install(std::make_unique<SeededRandomness>(7));
        const auto again = levelsFromJson(Json::parse(json));
        QCOMPARE(first, again);
        QCOMPARE(first.size(), 3);
        QStringList orders;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(first[i].level, i + 1);
            QCOMPARE(first[i].questions.size(), 4);
            // The level number inside the id shows that the shuffle left this question in its own
            // level.
            QVERIFY(first[i].questions.first().id.startsWith(QStringLiteral("q_l%1_").arg(i + 1)));
            orders << idsOf(first[i]);
        }
        // Never the bank's order on every level at once.
        QVERIFY(orders != (QStringList{"q_l1_1 q_l1_2 q_l1_3 q_l1_4", "q_l2_1 q_l2_2 q_l2_3 q_l2_4", "q_l3_1 q_l3_2 q_l3_3 q_l3_4"}));
        // No randomness (always 0) walks Fisher–Yates to a fixed order: the first question last.
        Randomness::install(std::make_unique<ScriptedRandomness>(QList<quint32>{}));
        // With each draw 0, the walk swaps from the end: 1 2 3 becomes 3 2 1 when the last place
        // swaps with the first, then 2 3 1 when the middle one does. Changing the direction of the
        // shuffle or the number of draws would change this order.
        QCOMPARE(idsOf(levelsFromJson(Json::parse(levelsJson(1, 3))).first()), QStringLiteral("q_l1_2 q_l1_3 q_l1_1"));
    }

    // A malformed bank fails with a text naming the place and the fault; an empty level is no
    // fault of the file (the session shows an empty body for it).
    void malformedBank_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("failure");
        // A well-formed question with the right answer "a" and the wrong options left at their
        // defaults, which the rows below find as "w1", "w2" and "w3". Each row built from it
        // carries one fault only.
        const QByteArray good = questionJson(QStringLiteral("q"), QStringLiteral("a"));
        // Drops one field from the good question and wraps the rest as the single entry "x" of a
        // single level, which is why the expected texts say level 1 and question "x".
        const auto without = [&good](const char *key) {
            auto object = Json::parseObject(good);
            object.erase(key);
            return "[[{\"x\": " + Json::serialize(object).toUtf8() + "}]]";
        };
        QTest::newRow("levels not a list") << QByteArray(R"({"l": []})") << "The topic's levels are not a list";
        // The first level is empty and passes, so the fault is met at the second one; the text
        // counts levels from 1.
        QTest::newRow("level not a list") << QByteArray(R"([[], {"x": {}}])") << "Level 2 is not a list of questions";
        QTest::newRow("entry not an object") << QByteArray("[[1]]") << "Level 1, entry 1: not an object holding a question";
        // An entry with no member has no question to name, so it is reported by its place, with
        // the same words as an entry that is not an object.
        QTest::newRow("entry without a question") << QByteArray("[[{}]]") << "Level 1, entry 1: not an object holding a question";
        QTest::newRow("question not an object") << QByteArray(R"([[{"x": "q"}]])") << "Level 1, question \"x\": not an object";
        QTest::newRow("no A") << without("A") << "Level 1, question \"x\": the question has no option \"A\"";
        QTest::newRow("no D") << without("D") << "Level 1, question \"x\": the question has no option \"D\"";
        QTest::newRow("no q") << without("q") << "Level 1, question \"x\": the question has no \"q\"";
        QTest::newRow("no questionImage") << without("questionImage") << "Level 1, question \"x\": the question has no \"questionImage\"";
        QTest::newRow("no feedbackImage") << without("feedbackImage") << "Level 1, question \"x\": the question has no \"feedbackImage\"";
        QTest::newRow("no correct_feedback") << without("correct_feedback") << "Level 1, question \"x\": the question has no \"correct_feedback\"";
        // This row and those below edit the JSON as text, so they depend on the exact spacing and
        // member order that questionJson writes. If that changed, nothing would be replaced, the
        // bank would parse, and the row would fail for want of a failure text.
        QTest::newRow("option not an object")
            << QByteArray(good).replace(R"({"key": "B", "type": "text", "value": "w1"})", "\"w1\"").prepend("[[{\"x\": ").append("}]]")
            << "Level 1, question \"x\": option \"B\" is not an object";
        QTest::newRow("option without value")
            << QByteArray(good).replace(R"("value": "w2")", R"("v": "w2")").prepend("[[{\"x\": ").append("}]]")
            << "Level 1, question \"x\": option \"C\": the option has no \"value\"";
        // Only the quoted field name is looked for here, so the wording around it is left open for
        // a value of the wrong type.
        QTest::newRow("q not a text")
            << QByteArray(good).replace(R"("q": "q")", R"("q": 5)").prepend("[[{\"x\": ").append("}]]") << "\"q\"";
        QTest::newRow("option value not a text")
            << QByteArray(good).replace(R"("value": "w3")", R"("value": [1])").prepend("[[{\"x\": ").append("}]]") << "\"value\"";
        // An empty failure column stands for a bank that must be read without an error.
        QTest::newRow("an empty level is read") << QByteArray("[[], []]") << "";
    }
    void malformedBank()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, failure);
        const QString text = levelsFailure(json);
        // The empty case needs a comparison of its own: any text contains the empty string, so the
        // check with contains would pass even if the parse had failed.
        if (failure.isEmpty())
            QCOMPARE(text, QString());
        else
            QVERIFY2(text.contains(failure), qPrintable(text));
    }

    // The bank file of the pupil's class and language: "Hindi_questions" for Hindi, the plain
    // one for any other language; the topic is the item's topic id.
    void offlineBankFile_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("outcome");
        // A successful outcome is the prefix of the first question's id, then the number of
        // levels. The plain file has two levels and the Hindi one a single level, so both parts
        // tell which file was read.
        QTest::newRow("english") << "english" << "t1" << "plain 2";
        QTest::newRow("hindi") << "hindi" << "t1" << "hindi 1";
        QTest::newRow("another language reads the plain file") << "marathi" << "t1" << "plain 2";
        QTest::newRow("unknown topic") << "english" << "t9" << "The question bank has no topic \"t9\"";
        QTest::newRow("topic that is no list") << "english" << "broken" << "The topic's levels are not a list";
    }
    void offlineBankFile()
    {
        QFETCH(QString, language);
        QFETCH(QString, topic);
        QFETCH(QString, outcome);
        Sandbox sandbox;
        ContentDrive drive(sandbox);
        // Besides "t1" this file has a topic "broken" whose value is an object, so the topic is
        // found but its levels cannot be read as a list.
        drive.add(QStringLiteral("offlinetab/Class6questions.txt"),
                  "{\"t1\": " + levelsJson(2, 1, QStringLiteral("plain")) + ", \"broken\": {}}");
        drive.add(QStringLiteral("offlinetab/Class6Hindi_questions.txt"), "{\"t1\": " + levelsJson(1, 1, QStringLiteral("hindi")) + "}");
        const QString folder = drive.publish();
        ContentDrive::installCipher();
        TestSupport::wait(PathMgr::setOfflineContentPath(folder));
        // The pupil has to be in place before the fetch, since class and language decide which of
        // the two files is opened.
        UserMgr::replaceUser(pupil(language));
        Content item = practiceItem(3, QStringLiteral("2"));
        // Replaces the topic the fixture item came with, so the row's topic alone picks the entry
        // in the bank file.
        item.topicId = topic;
        QString result;
        try {
            const auto levels = TestSupport::wait(QuestionBank::fetchLevels(item));
            // For "plain_l1_1" the part before the first underscore is "plain"; with two levels
            // the result reads "plain 2".
            result = levels.first().questions.first().id.section(u'_', 0, 0) + u' ' + QString::number(levels.size());
        } catch (const std::exception &e) {
            // A failure goes into the same string as a success, so one comparison serves both
            // kinds of row, and a failure in a row that expects levels shows its text.
            result = failureText(e);
        }
        QCOMPARE(result, outcome);
    }

    void missingBankFileFails()
    {
        Sandbox sandbox;
        ContentDrive drive(sandbox);
        // The drive is published with no bank file added, so the content path itself is valid and
        // only the file for the class is absent.
        const QString folder = drive.publish();
        ContentDrive::installCipher();
        TestSupport::wait(PathMgr::setOfflineContentPath(folder));
        UserMgr::replaceUser(pupil(QStringLiteral("english")));
        QVERIFY(!failureOf(QuestionBank::fetchLevels(practiceItem(3, QStringLiteral("2")))).isEmpty());
    }

    // Pictures: the pupil's language folder first (Hindi first for any language but English),
    // then the shared one; white space around the name is dropped; a name that leads out of its
    // folder finds nothing.
    void assessmentImage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        // both.png lies in both language folders, so the folder in the result shows which one was
        // searched first; shape.png lies only in the shared folder and is reached after the
        // others.
        QTest::newRow("english first") << "english" << "both.png" << "AssessmentImages_english";
        QTest::newRow("hindi first") << "hindi" << "both.png" << "AssessmentImages_hindi";
        QTest::newRow("any other language: hindi first") << "marathi" << "both.png" << "AssessmentImages_hindi";
        QTest::newRow("the shared folder last") << "english" << "shape.png" << "AssessmentImages_extra";
        QTest::newRow("trailing spaces") << "english" << "shape.png  " << "AssessmentImages_extra";
        QTest::newRow("missing") << "english" << "none.png" << "";
        QTest::newRow("leads out of the folder") << "english" << "../offlinetab/Tarsel.txt" << "";
    }
    void assessmentImage()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, folder);
        Sandbox sandbox;
        // The row that leads out of the folder names this very file. As it exists, an empty result
        // means the name was turned down and not merely that nothing was there.
        sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/offlinetab/Tarsel.txt"), "marker");
        for (const char *f : {"AssessmentImages_english", "AssessmentImages_hindi"})
            sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/%1/both.png").arg(QLatin1String(f)), "png");
        sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/AssessmentImages_extra/shape.png"), "png");
        // The path is written straight into the app data, with no drive published: the look-up
        // needs only the picture folders below .Tarsel_content.
        Database::updateAppData(Database::appData().copyWith({.offlineContentPath = sandbox.path(QStringLiteral("drive"))}));
        UserMgr::replaceUser(pupil(language));
        const QString found = QuestionBank::fetchAssessmentImage(name);
        // The expected path uses the trimmed name, so the row with trailing spaces must end at the
        // same file as the row without them.
        QCOMPARE(found, folder.isEmpty() ? QString() : sandbox.path(QStringLiteral("drive/.Tarsel_content/%1/%2").arg(folder, name.trimmed())));
    }

    // A classroom PC: the topic's pictures (question, option and feedback pictures) come over
    // from velmora-host after the levels, and the look-ups find each in the first folder of the
    // PC's copy of the host's files that has it.
    void classroomPcCopiesTheTopicsPictures()
    {
        Sandbox sandbox;
        ContentDrive drive(sandbox);
        // Names one picture in each of the three places a question can hold one: the question
        // itself, option A and the feedback. Options B to D are texts, so their values must not be
        // taken for file names.
        const QByteArray question =
            R"({"q": "Which shape?", "questionImage": "shape.png", "A": {"key": "A", "type": "image", "value": "square.png"},
                "B": {"key": "B", "type": "text", "value": "b"}, "C": {"key": "C", "type": "text", "value": "c"},
                "D": {"key": "D", "type": "text", "value": "d"}, "correct_feedback": "Four sides.", "feedbackImage": "why.png"})";
        drive.add(QStringLiteral("offlinetab/Class6questions.txt"), "{\"t1\": [[{\"q1\": " + question + "}]]}");
        const QString folder = drive.publish();
        ContentDrive::installCipher();
        // The three pictures lie in three different folders, so the copy has to search beyond the
        // English pupil's own folder to bring them all over.
        for (const QString &picture : {QStringLiteral("AssessmentImages_english/shape.png"), QStringLiteral("AssessmentImages_extra/square.png"),
                                       QStringLiteral("AssessmentImages_hindi/why.png")}) {
            QFile file(folder + QStringLiteral("/.Tarsel_content/") + picture);
            // Opening a file for writing does not create its folder, so mkpath has to come first.
            QVERIFY(QDir().mkpath(QFileInfo(file).path()) && file.open(QIODevice::WriteOnly));
            // Each file holds its own relative path as content, which lets the end of the test
            // tell the copies apart.
            file.write(picture.toUtf8());
        }
        Config config = ConfigReader::config();
        // Puts the app into the classroom PC's mode, so that the levels and pictures below come
        // from the host and not from a drive of its own.
        config.appType = AppType::serverclient;
        ConfigReader::setConfigForTesting(config);
        auto *random = QRandomGenerator::global();
        // The port is fixed, so the random loopback address is what keeps hosts of parallel runs
        // apart. The upper bound of bounded is exclusive: the parts run up to 249, and the last
        // one starts at 2.
        const QString address = QStringLiteral("127.%1.%2.%3").arg(random->bounded(1, 250)).arg(random->bounded(1, 250)).arg(random->bounded(2, 250));
        // Declared after the sandbox, so it is destroyed before it and the host is gone by the
        // time its folder goes.
        ServerProcess host;
        QVERIFY2(host.start(QStringLiteral("velmora-host"), {QStringLiteral("--drive"), folder, QStringLiteral("--listen"), address,
                                                            QStringLiteral("--port"), QString::number(IpManager::kPort)}),
                 qPrintable(host.output()));
        // The host's address has to be accepted before anything is fetched, as fetchLevels itself
        // is given no address.
        QVERIFY(TestSupport::wait(IpManager::validateIpAddress(address)));
        UserMgr::replaceUser(pupil(QStringLiteral("english")));

        const auto levels = TestSupport::wait(QuestionBank::fetchLevels(practiceItem(3, QStringLiteral("2"))));
        QCOMPARE(levels.size(), 1);
        // Comes after the levels because the names of the pictures to copy are taken from them.
        QVERIFY(TestSupport::wait(QuestionBank::bringPicturesUpToDate(levels)));
        const QString copy = HostContent::copyContentRoot();
        // The copy must lie inside the sandbox, or the test would write into the real data folder
        // of the machine.
        QVERIFY(copy.startsWith(sandbox.dir()));
        for (const auto &[name, picture] : {std::pair{QStringLiteral("shape.png"), QStringLiteral("AssessmentImages_english/shape.png")},
                                            std::pair{QStringLiteral("square.png"), QStringLiteral("AssessmentImages_extra/square.png")},
                                            std::pair{QStringLiteral("why.png"), QStringLiteral("AssessmentImages_hindi/why.png")}}) {
            const QString found = QuestionBank::questionImageSource(name);
            // The path must be in the PC's copy and not on the host's drive. For why.png it also
            // shows that an English pupil's look-up goes on to the Hindi folder when the picture
            // is nowhere else.
            QCOMPARE(found, copy + u'/' + picture);
            QFile file(found);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), picture.toUtf8());
        }
    }

    // Online the levels come from "/ip/assessment/<topic>" with the pupil's token; the pictures
    // are web addresses.
    void onlineLevels()
    {
        OnlineSandbox online;
        auto &users = online.standins().users();
        const QString uid = users.accountForPhone(QStringLiteral("+919812345670"));
        users.updateProfile(uid, {{"board", "cbse"}, {"language", "english"}, {"cls", "6"}});
        const auto tokens = users.issueTokens(uid);
        UserMgr::replaceUser(pupil(QStringLiteral("english")).copyWith({.id = uid, .authToken = tokens.token}));
        Content item = practiceItem(3, QStringLiteral("2"));
        item.topicId = QStringLiteral("t_fractions");
        const auto levels = TestSupport::wait(QuestionBank::fetchLevels(item));
        QCOMPARE(levels.size(), 2);
        QCOMPARE(levels[1].questions.first().id, QStringLiteral("q3"));
        QVERIFY(QuestionBank::feedbackImageSource(levels[1].questions.first().feedbackImage).startsWith(QStringLiteral("http://")));

        item.topicId = QStringLiteral("t_unknown");
        // An unknown topic must end in a failure; an empty list of levels would look like a topic
        // without questions.
        QVERIFY(!failureOf(QuestionBank::fetchLevels(item)).isEmpty());
    }
};

// Starts the tests with a QCoreApplication: there is an event loop for the awaited calls, but no
// display is needed.
QTEST_GUILESS_MAIN(TestQuestionBank)
#include "tst_question_bank.moc"
