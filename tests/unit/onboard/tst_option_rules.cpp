/*
 * Feeds small catalogue and service records to the option builders and compares the resulting ids,
 * labels, pictures, colours and order. The offline builders take lists from the drive and the
 * online ones take the service's keyed records or arrays, so each side has tests of its own. Most
 * cases need no environment; the picture test builds an asset folder in a sandbox, and the stream
 * label test loads the English texts first and drops them afterwards.
 */
#include "JsonText.h"
#include "state/onboard/OnboardOptions.h"
#include "support/TestSupport.h"
#include "services/database/Database.h"
#include "util/Json.h"
#include "services/manager/UserMgr.h"
#include "texts/Bilingual.h"
#include "state/onboard/OptionRules.h"

#include "util/AssetBundle.h"

#include <QFile>
#include <QTest>

// How option lists are built from the catalogue and from the service, and the labels and colours
// of the choices.
class TestOptionRules : public QObject {
    Q_OBJECT

    static boost::json::array array(const char *json) { return jsonText(json).as_array(); }
    // The fixtures are written with single quotes to stay readable inside C++ strings; standard
    // JSON does not allow these, so the texts have to go through jsonText.
    static boost::json::object object(const char *json) { return jsonText(json).as_object(); }

    // Keeps the order of the options, so comparing the ids also checks the sorting.
    static QStringList ids(const QList<RadioOptionV> &options)
    {
        QStringList list;
        for (const auto &o : options)
            list << o.id;
        return list;
    }

private Q_SLOTS:
    // The number of words decides the style: a single word such as "cbse" becomes all capitals,
    // while in "STATE BOARD" each word keeps one capital and is lowered after it. Runs of blanks
    // shrink to one, but a blank at either end stays and does not count as a further word, so "
    // icse " gives " ICSE ".
    void boardLabel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::newRow("one word in capitals") << "cbse" << "CBSE";
        QTest::newRow("words capitalised") << "andhra pradesh board" << "Andhra Pradesh Board";
        QTest::newRow("shouting words tamed") << "STATE BOARD" << "State Board";
        QTest::newRow("repeated blanks become one") << "state   board" << "State Board";
        QTest::newRow("one word with blanks around") << " icse " << " ICSE ";
        QTest::newRow("empty") << "" << "";
    }
    void boardLabel()
    {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QCOMPARE(OptionRules::boardLabel(name), label);
    }

    void offlineLists()
    {
        // The bare 7 is not a record and is skipped, so three entries give two boards. The drive's
        // order is kept: cbse stays second here, unlike in the online list, where it moves to the
        // front.
        const auto boards = OnboardOptions::offlineBoards(
            array("[{'id': 'mh_board', 'name': 'maharashtra state board'}, 7, {'id': 'cbse', 'name': 'cbse'}]"));
        QCOMPARE(boards, (QList<RadioOption>{
                             {"mh_board", "", 0xFF0077FF, "Maharashtra State Board", 0xFF0077FF},
                             {"cbse", "", 0xFF0077FF, "CBSE", 0xFF0077FF},
                         }));

        // An id may be a text or a number in the catalogue; the number 10 comes out as the text
        // "10".
        const auto classes = OnboardOptions::offlineClasses(array("[{'id': '9', 'name': 'Class 9'}, {'id': 10, 'name': 'Class 10'}]"));
        QCOMPARE(classes, (QList<ClassData>{{"9", "Class 9"}, {"10", "Class 10"}}));
        QCOMPARE(OptionList(classes).gridOptions().at(1).toMap().value("label").toString(), QStringLiteral("Class 10"));
    }

    // An entry is cut at its first dash, the id before it and the label after it, so
    // "odia-Odia-Oriya" gives "odia" and "Odia-Oriya". A language without a colour of its own gets
    // the grey 0xFF666666.
    void offlineLanguages_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<uint>("colour");
        QTest::newRow("hindi") << QString::fromUtf8("hindi-हिन्दी") << "hindi" << QString::fromUtf8("हिन्दी") << 0xFFFB9E36u;
        QTest::newRow("english") << "english-English" << "english" << "English" << 0xFF22C59Bu;
        QTest::newRow("tamil") << "tamil-Tamil" << "tamil" << "Tamil" << 0xFFFB9E36u;
        QTest::newRow("no colour of its own") << "marathi-Marathi" << "marathi" << "Marathi" << 0xFF666666u;
        QTest::newRow("label with a dash") << "odia-Odia-Oriya" << "odia" << "Odia-Oriya" << 0xFF666666u;
    }
    void offlineLanguages()
    {
        QFETCH(QString, entry);
        QFETCH(QString, id);
        QFETCH(QString, label);
        QFETCH(uint, colour);
        boost::json::array entries{Json::toJson(entry)};
        const auto options = OnboardOptions::offlineLanguages(entries);
        // Checked before the element is read, since indexing an empty list is not allowed.
        QCOMPARE(options.size(), 1);
        QCOMPARE(options[0], (RadioOption{id, "assets/images/png/" + id + "_char.png", colour, label, colour}));
    }

    void offlineStreams()
    {
        // The class prefix is dropped from the id, so "11_science" and "12_commerce" become
        // "science" and "commerce", and the colour is chosen by what remains. Vocational has no
        // colour of its own and falls back to grey.
        const auto streams = OnboardOptions::offlineStreams(array("["
"            {'id': '11_science', 'name': 'Science', 'offlineicon': 'science.png'},"
"            {'id': '12_commerce', 'name': 'Commerce', 'offlineicon': 'commerce.png'},"
"            {'id': '11_arts', 'name': 'Arts', 'offlineicon': 'arts.png'},"
"            {'id': '11_vocational', 'name': 'Vocational', 'offlineicon': 'voc.png'}]"));
        QCOMPARE(streams, (QList<RadioOption>{
                              {"science", "assets/images/png/science.png", 0xFF3399FF, "Science", 0xFF3399FF},
                              {"commerce", "assets/images/png/commerce.png", 0xFFD6EB84, "Commerce", 0xFFD6EB84},
                              {"arts", "assets/images/png/arts.png", 0xFFFB9E36, "Arts", 0xFFFB9E36},
                              {"vocational", "assets/images/png/voc.png", 0xFF666666, "Vocational", 0xFF666666},
                          }));
    }

    // Stream and language pictures are the program's own files named by the drive: only a plain
    // name whose file lies in the picture folder gives one.
    void pictureNamesFromTheDrive_data()
    {
        QTest::addColumn<QString>("name");      // a stream's "offlineicon", or a language id
        QTest::addColumn<QString>("streamIcon");
        QTest::addColumn<QString>("languageIcon");
        // The stream's icon name is used as it stands, while a language id gets "_char.png" added.
        // The test writes no file called "hindi", so a plain name is accepted even when its
        // picture is absent.
        QTest::newRow("plain name") << "hindi" << "assets/images/png/hindi" << "assets/images/png/hindi_char.png";
        QTest::newRow("web address") << "http://example.org/x.png" << "" << "";
        QTest::newRow("path leaving the folder") << "../../../etc/passwd" << "" << "";
        QTest::newRow("sub-folder") << "streams/x.png" << "" << "";
        // The name itself is plain, so it is the place the link leads to that must rule it out.
        QTest::newRow("symbolic link out of the folder") << "planted" << "" << "";
    }
    void pictureNamesFromTheDrive()
    {
        QFETCH(QString, name);
        QFETCH(QString, streamIcon);
        QFETCH(QString, languageIcon);
        TestSupport::Sandbox sandbox;
        // Lies in the sandbox but outside the asset root set below, which makes it a target
        // outside the picture folder.
        const QString secret = sandbox.writeFile(QStringLiteral("secret.png"), "secret");
        // The doubled "assets" is intended: the first is the asset root, the second begins the
        // relative path that the options carry, "assets/images/png/".
        const QString folder = sandbox.path(QStringLiteral("assets/assets/images/png/"));
        // Written before the links, because a link can be made only in a folder that already
        // exists.
        sandbox.writeFile(QStringLiteral("assets/assets/images/png/hindi_char.png"), "png");
        QVERIFY(QFile::link(secret, folder + "planted"));
        // A second link is needed because the language builder looks for "planted_char.png" where
        // the stream builder looks for "planted".
        QVERIFY(QFile::link(secret, folder + "planted_char.png"));
        AssetBundle::setRootForTesting(sandbox.path(QStringLiteral("assets")));
        boost::json::array streams;
        streams.push_back(boost::json::object{{"id", "11_science"}, {"name", "Science"}, {"offlineicon", name.toStdString()}});
        QCOMPARE(OnboardOptions::offlineStreams(streams).first().icon, streamIcon);
        boost::json::array languages;
        // None of the names holds a dash, so the entry is cut at the one added here and the whole
        // name becomes the language id.
        languages.push_back(Json::toJson(name + QStringLiteral("-Label")));
        QCOMPARE(OnboardOptions::offlineLanguages(languages).first().icon, languageIcon);
    }

    // The board cbse leads whatever its index, here 9 against 1 and 2; the others follow by index,
    // read as a number from either a number or a text. A missing or unreadable index counts as 0,
    // and equal ones keep the order they came in, so y and z precede x.
    void onlineBoards_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("cbse first whatever its index")
            << "{'up': {'id': 'up', 'index': '1'}, 'cbse': {'id': 'cbse', 'index': '9'}, 'mh': {'id': 'mh', 'index': '2'}}"
            << QStringList{"cbse", "up", "mh"};
        QTest::newRow("sorted by index, numbers or texts")
            << "{'b': {'id': 'b', 'index': 3}, 'a': {'id': 'a', 'index': '1'}, 'c': {'id': 'c', 'index': '2'}}"
            << QStringList{"a", "c", "b"};
        QTest::newRow("missing or unreadable index counts as 0")
            << "{'x': {'id': 'x', 'index': '1'}, 'y': {'id': 'y'}, 'z': {'id': 'z', 'index': 'first'}}"
            << QStringList{"y", "z", "x"};
        QTest::newRow("no cbse") << "{'x': {'id': 'x'}}" << QStringList{"x"};
    }
    void onlineBoards()
    {
        QFETCH(QString, data);
        QFETCH(QStringList, order);
        QCOMPARE(ids(OnboardOptions::onlineBoards(object(qPrintable(data)))), order);
    }

    void onlineRecordsAndOrders()
    {
        // The text index '4' is read as the number 4. The record also has a colour, a disabled
        // flag and a type, which have no place among the five values compared.
        const auto option = RadioOptionV::fromJson(object(
            "{'icon': 'http://h/t.png', 'id': 'cbse', 'name': 'Central Board', 'short_name': 'CBSE', 'index': '4',"
"                'color': '#FF0000', 'isDisabled': false, 'type': 'board'}"));
        QCOMPARE(option, (RadioOptionV{"http://h/t.png", "cbse", 4, "Central Board", "CBSE"}));
        // An id alone is enough for a record: the missing texts become empty and the missing index
        // 0.
        QCOMPARE(RadioOptionV::fromJson(object("{'id': 'x'}")), (RadioOptionV{"", "x", 0, "", ""}));

        // Indexes 12, 9 and 20 tell a numeric sort from a text sort, which would put "9" last.
        // Classes give cbse no special place, so it ends up third by its 20.
        const char *unsorted = "{'12': {'id': '12', 'index': '12'}, '9': {'id': '9', 'index': '9'}, 'cbse': {'id': 'cbse', 'index': '20'}}";
        QCOMPARE(ids(OnboardOptions::onlineClasses(object(unsorted))), (QStringList{"9", "12", "cbse"}));
        // Languages and streams keep the service's order.
        QCOMPARE(ids(OnboardOptions::onlineLanguages(object(unsorted))), (QStringList{"12", "9", "cbse"}));
        // Arts has index 3 and science 1, yet arts stays first, which shows that the index is not
        // used for streams.
        QCOMPARE(ids(OnboardOptions::onlineStreams(array("[{'id': 'arts', 'index': '3'}, {'id': 'science', 'index': '1'}]"))),
                 (QStringList{"arts", "science"}));
    }

    void streamColoursAndLabels_data()
    {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<QString>("label");
        QTest::newRow("science") << "science" << 0xFF3399FFu << "Science";
        QTest::newRow("nonmedical_medical") << "nonmedical_medical" << 0xFF3399FFu << "Science";
        QTest::newRow("commerce") << "commerce" << 0xFFD6EB84u << "Commerce";
        QTest::newRow("arts") << "arts" << 0xFFFB9E36u << "Arts";
        // A full class id is not a stream id: with its "11_" prefix still on, it gets the fallback
        // grey and an empty label.
        QTest::newRow("other") << "11_science" << 0xFF666666u << "";
    }
    void streamColoursAndLabels()
    {
        QFETCH(QString, stream);
        QFETCH(uint, colour);
        QFETCH(QString, label);
        TestSupport::Sandbox sandbox;
        // The language is stored before the texts are loaded, because userLang is read for the
        // load and the labels compared below are the English ones.
        Database::updateAppData(Database::appData().copyWith({.language = QStringLiteral("english")}));
        TestSupport::wait(Bilingual::init(UserMgr::userLang()));
        const auto colours = OptionRules::fetchStreamColorFromID(stream);
        QCOMPARE(colours.checkColor, colour);
        QCOMPARE(colours.borderColor, colour);
        // The background is white for every stream in the table; the stream's colour goes to the
        // check mark and the border.
        QCOMPARE(colours.backgroundColor, 0xFFFFFFFFu);
        QCOMPARE(OptionRules::getStreamLabelFromID(stream), label);
        // Drops the loaded texts, so that the next row starts by loading its own.
        Bilingual::resetForTesting();
    }
};

QTEST_GUILESS_MAIN(TestOptionRules)
#include "tst_option_rules.moc"
