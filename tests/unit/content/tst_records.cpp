/*
 * Checks how Content, Subject, ChapterData and the HexColor functions turn JSON or text into
 * values and back again. The conversion tests are tables: a row holds the input and the expected
 * result as text, and a null QString in the result column means that the conversion has to throw.
 * Their bodies share one pattern, with a check after the call that catches a missing failure and a
 * catch block that accepts an exception just for the null rows. An empty text is therefore a real
 * expected value and must not be mixed up with a null one.
 */
#include "models/ChapterData.h"
#include "models/Content.h"
#include "models/Subject.h"
#include "util/HexColor.h"
#include "util/Json.h"

#include <QTest>

// The round-trip table has a column of this enum, and QtTest carries table values by their meta
// type. The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(CategoryMimeTypes)

namespace {
// The value of one member of Content after fromJSON, as text, for table comparisons.
QString field(const Content &c, const QString &name)
{
    // The names are the C++ member names and not the JSON keys, so a row for "t_name" asks for
    // "topicName". Numbers and flags are turned into text so that one QString column can serve
    // every row.
    if (name == QLatin1String("subjectID")) return c.subjectID;
    if (name == QLatin1String("topicName")) return c.topicName;
    if (name == QLatin1String("subjectName")) return c.subjectName;
    if (name == QLatin1String("description")) return c.description;
    if (name == QLatin1String("detail")) return c.detail;
    if (name == QLatin1String("levels")) return QString::number(c.levels);
    if (name == QLatin1String("streakCount")) return QString::number(c.streakCount);
    if (name == QLatin1String("shortlisted")) return c.shortlisted ? QStringLiteral("true") : QStringLiteral("false");
    if (name == QLatin1String("isModelTestPaper")) return c.isModelTestPaper ? QStringLiteral("true") : QStringLiteral("false");
    if (name == QLatin1String("mime")) return categoryMimeTypeText(c.mime);
    if (name == QLatin1String("name")) return c.name;
    // A misspelt name in a table row ends the whole run here, so it can't pass for a conversion
    // result. It also means that no path leaves the function without a value.
    qFatal("unknown field %s", qPrintable(name));
}
} // namespace

// QtTest runs the private slots as tests. A slot with the suffix _data fills the table for the
// test of the same name, which then runs once per row.
class TestRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void contentFromJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected"); // null: the conversion fails

        // Default-constructed and so null, while a "" in a row becomes an empty text that is not
        // null. The body tells the two apart with isNull(), so "" rows demand a successful
        // conversion.
        const QString fails;
        QTest::newRow("subject_id alone") << "{\"subject_id\": \"maths\"}" << "subjectID" << "maths";
        QTest::newRow("subjectID wins") << "{\"subject_id\": \"maths\", \"subjectID\": \"science\"}" << "subjectID" << "science";
        // A null member counts as absent: the fallback key is read although "subjectID" is
        // present.
        QTest::newRow("null subjectID falls back") << "{\"subjectID\": null, \"subject_id\": \"maths\"}" << "subjectID" << "maths";
        QTest::newRow("t_name fallback") << "{\"t_name\": \"Fractions\"}" << "topicName" << "Fractions";
        QTest::newRow("subject_name fallback") << "{\"subject_name\": \"Maths\"}" << "subjectName" << "Maths";
        QTest::newRow("levels text") << "{\"levels\": \"3\"}" << "levels" << "3";
        // The number of levels travels as text: "3" is read as 3, a JSON number 3 makes the
        // conversion throw, and text that is no number gives 0.
        QTest::newRow("levels number fails") << "{\"levels\": 3}" << "levels" << fails;
        QTest::newRow("levels not a number") << "{\"levels\": \"x\"}" << "levels" << "0";
        QTest::newRow("streak absent") << "{}" << "streakCount" << "0";
        // A description or detail of the wrong type becomes empty without an error, unlike name,
        // where the number 7 further down makes the conversion fail.
        QTest::newRow("description number") << "{\"description\": 5}" << "description" << "";
        QTest::newRow("detail list") << "{\"detail\": [1]}" << "detail" << "";
        QTest::newRow("flag text true") << "{\"shortlisted\": \"true\"}" << "shortlisted" << "true";
        // Flags are texts too. "true" sets the flag, "yes" leaves it false, and a real JSON
        // boolean is refused.
        QTest::newRow("flag other text") << "{\"is_model_test_paper\": \"yes\"}" << "isModelTestPaper" << "false";
        QTest::newRow("flag boolean fails") << "{\"shortlisted\": true}" << "shortlisted" << fails;
        QTest::newRow("name number fails") << "{\"name\": 7}" << "name" << fails;
        QTest::newRow("name null") << "{\"name\": null}" << "name" << "";
        QTest::newRow("mime absent") << "{}" << "mime" << "CategoryMimeTypes.unset";
        QTest::newRow("mime as written") << "{\"mime\": \"CategoryMimeTypes.pdf\"}" << "mime" << "CategoryMimeTypes.pdf";
        // The mime text needs its "CategoryMimeTypes." prefix; the bare word is an error and does
        // not fall back to unset.
        QTest::newRow("mime plain word fails") << "{\"mime\": \"video\"}" << "mime" << fails;
    }

    void contentFromJson()
    {
        QFETCH(QString, json);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        try {
            const Content content = Content::fromJSON(Json::parseObject(json));
            // Reached when nothing was thrown. QVERIFY2 reports the failure and returns, so the
            // comparison below runs just for rows that expect a value.
            QVERIFY2(!expected.isNull(), "the conversion should have failed");
            // The leading :: is needed because the local variable made by QFETCH hides the
            // function of the same name.
            QCOMPARE(::field(content, field), expected);
        } catch (const std::exception &e) {
            QVERIFY2(expected.isNull(), e.what());
        }
    }

    void contentRoundTripKeepsEverything_data()
    {
        QTest::addColumn<CategoryMimeTypes>("mime");
        QTest::addColumn<QString>("topicKey");
        // The key under which the topic name is written depends on the mime type: "t_name" for an
        // assessment, "topicName" for a video. Reading has to accept both for the round trip to
        // hold.
        QTest::newRow("assessment") << CategoryMimeTypes::assessment << "t_name";
        QTest::newRow("video") << CategoryMimeTypes::video << "topicName";
    }

    void contentRoundTripKeepsEverything()
    {
        QFETCH(CategoryMimeTypes, mime);
        QFETCH(QString, topicKey);
        // The members set below get values other than empty, false or zero, so one that is lost on
        // the way differs from a fresh Content in the final comparison.
        Content item;
        item.id = QStringLiteral("t1");
        // Text beyond ASCII shows that the name survives being written to JSON text and parsed
        // again.
        item.name = QStringLiteral("Fractions – भिन्न");
        item.detail = QStringLiteral("detail");
        item.description = QStringLiteral("about fractions");
        item.offlineLink = QStringLiteral("maths/fractions.mp4");
        item.offlineThumbnail = QStringLiteral("thumb.png");
        item.onlineLink = QStringLiteral("https://example.org/v/1");
        item.shortlisted = true;
        item.subjectID = QStringLiteral("maths");
        item.thumbnail = QStringLiteral("https://example.org/t.png");
        item.topicName = QStringLiteral("Numbers");
        item.topicId = QStringLiteral("42");
        item.display = QStringLiteral("yes");
        item.foundationalTopicId = QStringLiteral("7");
        item.incorrectStreak = QStringLiteral("2");
        item.isAlternateLanguageAvailable = true;
        item.isModelTestPaper = true;
        item.levels = 3;
        item.streakCount = 5;
        item.subjectName = QStringLiteral("Maths");
        item.mime = mime;
        item.categoryID = QStringLiteral("practice");

        const auto map = item.toJSON();
        QStringList keys;
        // The object is walked in its insertion order, so the list below pins the order of the
        // keys as well as their names. A new member in toJSON must be added there at the same
        // position.
        for (const auto &member : map)
            keys << QString::fromUtf8(member.key().data(), qsizetype(member.key().size()));
        QCOMPARE(keys, (QStringList{"id", "name", "detail", "description", "offlineLink", "offlineThumbnail",
                                    "onlineLink", "shortlisted", "subject_id", "thumbnail", topicKey, "topic_id",
                                    "display", "foundational_topic_id", "incorrect_streak",
                                    "is_alternate_language_available", "is_model_test_paper", "levels",
                                    "streak_count", "subject_name", "mime", "category_id"}));
        // Levels are written as quoted text, which is the form that fromJSON accepts; a plain
        // number would fail on the way back.
        QCOMPARE(Json::serialize(map.at("levels")), QStringLiteral("\"3\""));
        // Through text as well: the map travels as JSON with media items.
        QCOMPARE(Content::fromJSON(Json::parseObject(Json::serialize(map))), item);
    }

    void contentCopyWithChangesOnlyTheGivenFields()
    {
        Content item;
        item.id = QStringLiteral("a");
        item.name = QStringLiteral("old");
        // Designated initialisers have to follow the order in which the members are declared,
        // which is why mime stands before name.
        const Content changed = item.copyWith({.mime = CategoryMimeTypes::html, .name = QStringLiteral("new")});
        QCOMPARE(changed.name, QStringLiteral("new"));
        QCOMPARE(changed.mime, CategoryMimeTypes::html);
        QCOMPARE(changed.id, QStringLiteral("a"));
        QVERIFY(Content{}.isEmpty());
        QVERIFY(!changed.isEmpty());
    }

    void subjectFromJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("shortName"); // null: the conversion fails
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("color");

        QTest::newRow("title fallback") << "{\"id\":\"maths\",\"title\":\"Maths\",\"color\":\"#166B3F\"}" << "Maths" << "maths" << "#ff166b3f";
        QTest::newRow("short_name wins") << "{\"id\":\"m\",\"short_name\":\"M\",\"title\":\"T\",\"color\":\"166B3F\"}" << "M" << "m" << "#ff166b3f";
        // With neither "short_name" nor "title" the short name is empty, yet the row must succeed,
        // hence "" and not a null QString.
        QTest::newRow("subjectId fallback") << "{\"subjectId\":\"sci\",\"color\":\"#80112233\"}" << "" << "sci" << "#80112233";
        // In the failing rows the id and colour columns are fillers; the body doesn't reach their
        // comparison once the conversion has thrown.
        QTest::newRow("no colour fails") << "{\"id\":\"maths\"}" << QString() << "" << "";
        QTest::newRow("colour not hex fails") << "{\"id\":\"maths\",\"color\":\"green\"}" << QString() << "" << "";
        QTest::newRow("colour number fails") << "{\"id\":\"maths\",\"color\":255}" << QString() << "" << "";
    }

    void subjectFromJson()
    {
        QFETCH(QString, json);
        QFETCH(QString, shortName);
        QFETCH(QString, id);
        QFETCH(QString, color);
        try {
            const Subject subject = Subject::fromJson(Json::parseObject(json));
            QVERIFY2(!shortName.isNull(), "the conversion should have failed");
            QCOMPARE(subject.shortName, shortName);
            QCOMPARE(subject.id, id);
            QCOMPARE(HexColor::toHex(subject.color), color);
            // toJson must write the colour in a form that fromJson takes back, alpha included: the
            // row with "#80112233" would differ here if the alpha were dropped.
            QCOMPARE(Subject::fromJson(subject.toJson()), subject);
            QCOMPARE(subject.copyWith(QStringLiteral("/icons/x.png")).icon, QStringLiteral("/icons/x.png"));
        } catch (const std::exception &e) {
            QVERIFY2(shortName.isNull(), e.what());
        }
    }

    void hexColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex"); // null: fails

        QTest::newRow("seven with hash") << "#166B3F" << "#ff166b3f";
        QTest::newRow("six digits") << "166B3F" << "#ff166b3f";
        QTest::newRow("nine keeps alpha") << "#80112233" << "#80112233";
        QTest::newRow("eight as written") << "00112233" << "#00112233";
        // Opaque alpha is added when six digits remain, not for shorter input: "123" is read as
        // the plain number 0x123, so its alpha byte is 0.
        QTest::newRow("short has alpha 0") << "123" << "#00000123";
        // The hash is dropped wherever it stands: "12#3456" becomes "123456" and gets alpha ff.
        QTest::newRow("hash not first") << "12#3456" << "#ff123456";
        // Ten digits overflow 32 bits. The leading "11" is cut off and 0x22334455 stays.
        QTest::newRow("longer keeps low 32 bits") << "#1122334455" << "#22334455";
        QTest::newRow("not hex") << "#GGGGGG" << QString();
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("hash only") << "#" << QString();
        // A sign is an error, although common number parsers would accept it.
        QTest::newRow("sign") << "-166B3F" << QString();
    }

    void hexColor()
    {
        QFETCH(QString, text);
        QFETCH(QString, hex);
        try {
            const HexColor::Argb color = HexColor::fromHex(text);
            QVERIFY2(!hex.isNull(), "should have failed");
            QCOMPARE(HexColor::toHex(color), hex);
            // The eight-digit output with its hash is valid input again and gives the same number,
            // so stored colours don't drift.
            QCOMPARE(HexColor::fromHex(hex), color);
        } catch (const std::exception &e) {
            QVERIFY2(hex.isNull(), e.what());
        }
    }

    void chapterCopyWithIndex()
    {
        const ChapterData chapter{QStringLiteral("c1"), 0, QStringLiteral("Numbers")};
        QCOMPARE(chapter.copyWith(4), (ChapterData{QStringLiteral("c1"), 4, QStringLiteral("Numbers")}));
    }
};

// Runs with a QCoreApplication, so no display is needed. The include after it brings in the moc
// output, which a Q_OBJECT class defined in a source file requires.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
