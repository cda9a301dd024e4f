/*
 * Tests the dashboard from its data up to its header chips. OfflineDashboard builds the shelves
 * from two catalogue files and OnlineDashboard from a service answer, which also fills the static
 * registries of ContentMgr; DashboardCubit then publishes the result as states. Those registries
 * and the Bilingual texts outlive a test, so they are reset before each one, and a Sandbox or
 * OnlineSandbox has to exist before app data or a user is written. The signal spies are created
 * before the call they watch, because the number of emitted states is part of what is checked.
 */
#include "DashboardFixtures.h"
#include "OnlineSandbox.h"

#include "services/database/Database.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/UserMgr.h"
#include "config/ConfigReader.h"
#include "state/dashboard/DashboardCubit.h"
#include "state/dashboard/DashboardRefresh.h"
#include "state/dashboard/PupilChips.h"
#include "state/onboard/OnboardCubit.h"
#include "util/Clock.h"
#include "state/dashboard/OfflineDashboard.h"
#include "state/dashboard/OnlineDashboard.h"
#include "support/TestSupport.h"
#include "util/Failure.h"
#include "util/HexColor.h"
#include "util/Json.h"
#include "texts/Bilingual.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using TestSupport::Sandbox;
using Selection = ContentMgr::Selection;

// Needed for the AppType column of the header chip table.
Q_DECLARE_METATYPE(AppType)

namespace {

// Board, language and class match the path "cbse", "english", "6" in the fixtures; another choice
// would find no data there.
const Selection kPupil{QStringLiteral("cbse"), QStringLiteral("english"), QStringLiteral("6")};
const QString kDrive = QStringLiteral("/media/drive");
const QString kRoot = QStringLiteral("/media/drive/.Tarsel_content/");

// An installation whose content folder is kDrive, with the English static texts loaded.
void prepareInstallation()
{
    // The content folder and the language are stored first, because the icon paths and the texts
    // loaded next depend on the installation's settings. A Sandbox must already be alive in the
    // caller.
    Database::updateAppData(
        Database::appData().copyWith({.offlineContentPath = kDrive, .language = QStringLiteral("english")}));
    TestSupport::wait(Bilingual::init(UserMgr::userLang()));
}

QString failureOf(const std::function<void()> &run)
{
    // Returns the text shown for the exception, or a null text when nothing was thrown. The
    // callers take an empty result to mean that the run succeeded.
    try {
        run();
    } catch (const std::exception &e) {
        return failureText(e);
    }
    return {};
}

QStringList keysOf(const boost::json::object &object)
{
    QStringList keys;
    // Keeps the object's own insertion order, so comparing the result also checks the order in
    // which entries were added.
    for (const auto &member : object)
        keys << QString::fromUtf8(member.key().data(), qsizetype(member.key().size()));
    return keys;
}

QString json(const boost::json::value &value) { return Json::serialize(value); }

// The plain demo drive the build makes (the stand-ins serve it in the online mode).
QString demoPlainDrive() { return QDir(qEnvironmentVariable("VELMORA_TOOLS_DIR")).filePath(QStringLiteral("../demo-plain")); }

boost::json::object plainDataFile(const QString &name)
{
    QFile file(demoPlainDrive() + QStringLiteral("/.Tarsel_content/offlinetab/") + name);
    // A missing demo file ends the run at once; an empty object would show up later as a puzzling
    // difference between dashboards.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("No demo data file %s", qPrintable(name));
    return Json::parseObject(file.readAll());
}

// A pupil signed in on the stand-ins with these choices, and the same pupil signed in here.
void signInOnline(OnlineSandbox &online, const Selection &choices)
{
    auto &users = online.standins().users();
    const QString uid = users.accountForPhone(QStringLiteral("+919812345670"));
    // The choices go into the profile on the service as well as into the local user below, so both
    // sides describe the same pupil. The tokens are issued for that same uid.
    users.updateProfile(uid, {{"board", Json::toJson(choices.boardID)},
                              {"language", Json::toJson(choices.language)},
                              {"cls", Json::toJson(choices.classID)}});
    const auto tokens = users.issueTokens(uid);
    // Starts from an empty User, so nothing of a previously signed-in pupil remains in the members
    // that are not named here.
    UserMgr::replaceUser(User{}.copyWith({.id = uid,
                                          .boardID = choices.boardID,
                                          .classID = choices.classID,
                                          .language = choices.language,
                                          .authToken = tokens.token,
                                          .refreshToken = tokens.refreshToken}));
}

// What two dashboards must agree on: the subjects, and per strip its category and each tile's
// subject, name and count.
QStringList outline(const DashboardLoadedState &loaded)
{
    QStringList lines;
    for (const auto &subject : loaded.subjects)
        lines << subject.id + QLatin1Char(' ') + subject.name;
    // A tile gives a line such as "books/maths Maths Books 7". Icons, colours and strip titles are
    // left out, so differences there don't count, and a strip without tiles adds no line.
    for (const auto &strip : loaded.extraStrips) {
        for (const auto &item : strip.items)
            lines << QStringLiteral("%1/%2 %3 %4").arg(item.categoryId, item.subject.id, item.name).arg(item.count);
    }
    return lines;
}

} // namespace

class TestDashboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Without this, the registries filled by one test would show up in the exact comparisons
        // of the next.
        ContentMgr::resetForTesting();
        Bilingual::resetForTesting();
    }

    void offlineShelves()
    {
        Sandbox sandbox;
        prepareInstallation();
        // The class content comes first and decides the strips and counts; the second argument
        // supplies the records with names, colours and icons.
        const auto loaded = OfflineDashboard::assemble(Json::parseObject(DashboardFixtures::classContent()),
                                                       Json::parseObject(DashboardFixtures::allSubjects()), kPupil);

        QCOMPARE(loaded.subjects.size(), 2);
        QCOMPARE(loaded.subjects[0].id, QStringLiteral("maths"));
        QCOMPARE(loaded.subjects[0].shortName, QStringLiteral("MATHS"));
        // A subject's icon is the file name from its record, placed under the "Subject_Icons"
        // folder of the content root.
        QCOMPARE(loaded.subjects[0].icon, kRoot + QStringLiteral("Subject_Icons/maths.png"));
        QCOMPARE(loaded.subjects[1].icon, kRoot + QStringLiteral("Subject_Icons/science.png"));

        // Strips in the member order of the class content, headed by the category's label.
        QCOMPARE(loaded.extraStrips.size(), 2);
        const auto &simulations = loaded.extraStrips[0];
        QCOMPARE(simulations.title, QStringLiteral("Simulations"));
        QCOMPARE(simulations.items.size(), 1);
        // A tile's icon is built from the subject id and a folder belonging to the category, not
        // from a record: "science" gives "simulation_icons/science.png".
        QCOMPARE(simulations.items[0].icon, kRoot + QStringLiteral("simulation_icons/science.png"));
        // Counts are padded to two digits, so the single topic reads "01"; 123 further down stays
        // as it is.
        QCOMPARE(simulations.items[0].countLine(), QStringLiteral("01 Simulations"));

        const auto &books = loaded.extraStrips[1];
        QCOMPARE(books.title, QStringLiteral("Digital Books"));
        QCOMPARE(books.items.size(), 2);
        // A subject the category has no record for is named from its id, in black.
        const auto &social = books.items[0];
        // The name is made from the id by turning the underscore into a space and the first letter
        // into a capital: "social_science" becomes "Social science".
        QCOMPARE(social.name, QStringLiteral("Social science"));
        QCOMPARE(social.subject.shortName, QStringLiteral("Social science"));
        QCOMPARE(social.subject.color, HexColor::Argb(0xFF000000));
        QCOMPARE(social.subject.icon, QString());
        QCOMPARE(social.icon, kRoot + QStringLiteral("books_icon/social_science.png"));
        QCOMPARE(social.count, 123);
        QCOMPARE(social.countLine(), QStringLiteral("123 Books"));
        // Chapters of 3 and 4 topics.
        const auto &maths = books.items[1];
        // The name comes from the record under "books", not from the one under "subjects", which
        // would give "Mathematics".
        QCOMPARE(maths.name, QStringLiteral("Maths Books"));
        // Inside a strip the subject keeps the bare file name of its record, while the tile's own
        // icon is the full path.
        QCOMPARE(maths.subject.icon, QStringLiteral("maths_books.png"));
        QCOMPARE(maths.icon, kRoot + QStringLiteral("books_icon/maths.png"));
        QCOMPARE(maths.categoryId, QStringLiteral("books"));
        // The topics of the chapters are added up, 3 + 4 = 7; the number of chapters plays no
        // part.
        QCOMPARE(maths.count, 7);
        QCOMPARE(maths.countLabel, QStringLiteral("Books"));
        QCOMPARE(maths.countLine(), QStringLiteral("07 Books"));
    }

    void noExtraContentGivesNoStrips_data()
    {
        QTest::addColumn<QByteArray>("extra");
        // The values are fragments that are pasted in after the "subjects" member, so they start
        // with their own comma. The absent case adds nothing and the text is still valid JSON.
        QTest::newRow("empty object") << QByteArray(", \"extra_content\": {}");
        QTest::newRow("null") << QByteArray(", \"extra_content\": null");
        QTest::newRow("absent") << QByteArray();
    }
    void noExtraContentGivesNoStrips()
    {
        QFETCH(QByteArray, extra);
        Sandbox sandbox;
        prepareInstallation();
        const auto classMap = Json::parseObject("{\"cbse\": {\"english\": {\"6\": {\"subjects\": {}" + extra + "}}}}");
        const auto loaded = OfflineDashboard::assemble(classMap, Json::parseObject(DashboardFixtures::allSubjects()), kPupil);
        // The class map has an empty "subjects" object, yet two subjects appear: they are taken
        // from the subject catalogue.
        QCOMPARE(loaded.subjects.size(), 2);
        QVERIFY(loaded.extraStrips.isEmpty());
    }

    void offlineFailures_data()
    {
        QTest::addColumn<QByteArray>("classMap");
        QTest::addColumn<QByteArray>("allSubjects");
        QTest::addColumn<QString>("failure");
        const QByteArray subjects = DashboardFixtures::allSubjects();
        // The map holds class 7 while the pupil is in class 6. This is the one row that pins the
        // message; a null text in the last column accepts any failure.
        QTest::newRow("class without content")
            << QByteArray("{\"cbse\": {\"english\": {\"7\": {}}}}") << subjects << QStringLiteral("Data Not Found");
        QTest::newRow("board missing") << QByteArray("{}") << QByteArray("{}") << QString();
        QTest::newRow("record without colour")
            << DashboardFixtures::classContent()
            << QByteArray("{\"cbse\": {\"english\": {\"subjects\": {\"6\": [{\"id\": \"maths\", \"name\": \"M\"}]}}}}")
            << QString();
        QTest::newRow("chapter without topics")
            << QByteArray("{\"cbse\": {\"english\": {\"6\": {\"extra_content\": {\"books\": {\"maths\": [{\"name\": \"x\"}]}}}}}}")
            << subjects << QString();
        // An array stands where the subjects of the category are expected as an object. Even an
        // empty one is refused and not treated as a strip without tiles.
        QTest::newRow("extra category not an object")
            << QByteArray("{\"cbse\": {\"english\": {\"6\": {\"extra_content\": {\"books\": []}}}}}") << subjects << QString();
    }
    void offlineFailures()
    {
        QFETCH(QByteArray, classMap);
        QFETCH(QByteArray, allSubjects);
        QFETCH(QString, failure);
        Sandbox sandbox;
        prepareInstallation();
        // Parsing happens inside the guarded call too, so a typing error in a row's JSON would
        // also count as the expected failure. New rows need to be valid JSON to test what their
        // name says.
        const QString text = failureOf([&] {
            OfflineDashboard::assemble(Json::parseObject(classMap), Json::parseObject(allSubjects), kPupil);
        });
        QVERIFY2(!text.isEmpty(), "the fetch must fail");
        if (!failure.isEmpty())
            QCOMPARE(text, failure);
    }

    void onlineShelvesAndRegistries()
    {
        Sandbox sandbox;
        prepareInstallation();
        // Planted before the read to show that the strips' registry is added to and not cleared;
        // it is expected to come first in the key list at the end.
        ContentMgr::extSubCatOnline["earlier"] = boost::json::object{{"maths", boost::json::array{"x"}}};

        const auto loaded = OnlineDashboard::read(Json::parse(DashboardFixtures::homeCategoryData()));

        // Subjects from the "subjects" block, with the defaults of absent members.
        QCOMPARE(loaded.subjects.size(), 2);
        QCOMPARE(loaded.subjects[0].name, QStringLiteral("Maths"));
        QCOMPARE(loaded.subjects[0].shortName, QStringLiteral("Maths"));
        QCOMPARE(loaded.subjects[0].icon, QStringLiteral("http://img.example/maths.png"));
        QCOMPARE(loaded.subjects[0].color, HexColor::fromHex(QStringLiteral("#112233")));
        // The entry has no "name", so its "title" is used.
        QCOMPARE(loaded.subjects[1].name, QStringLiteral("Science"));
        QCOMPARE(loaded.subjects[1].icon, QString());
        // An entry without a colour gets this default.
        QCOMPARE(loaded.subjects[1].color, HexColor::fromHex(QStringLiteral("#166B3F")));

        // The registry holds the values after the defaults were applied: the missing icon is an
        // empty text, and "#112233" is stored with its alpha as "#ff112233". Comparing serialised
        // text also fixes the order of the members.
        QCOMPARE(json(ContentMgr::allSubjects),
                 QStringLiteral("{\"maths\":{\"icon\":\"http://img.example/maths.png\",\"name\":\"Maths\",\"short_name\":"
                                "\"Maths\",\"id\":\"maths\",\"color\":\"#ff112233\"},\"science\":{\"icon\":\"\",\"name\":"
                                "\"Science\",\"short_name\":\"Science\",\"id\":\"science\",\"color\":\"#ff166b3f\"}}"));
        // The first "test" goes; the second stays.
        QCOMPARE(json(ContentMgr::subjectCategoriesOnline), QStringLiteral("{\"maths\":[\"books\",\"test\"],\"science\":[]}"));

        // testprep, the empty block and the block without details give no strip.
        QCOMPARE(loaded.extraStrips.size(), 2);
        const auto &books = loaded.extraStrips[0];
        QCOMPARE(books.title, QStringLiteral("Library"));
        QCOMPARE(books.items.size(), 1);
        // The count is read from the number at the start of the subTitle, here "12 Books".
        QCOMPARE(books.items[0].count, 12);
        // The block's own title replaces the category's label both as the strip's heading and as
        // the word beside the count.
        QCOMPARE(books.items[0].countLabel, QStringLiteral("Library"));
        QCOMPARE(books.items[0].icon, QStringLiteral("http://img.example/mb.png"));
        QCOMPARE(books.items[0].categoryId, QStringLiteral("books"));
        const auto &simulations = loaded.extraStrips[1];
        // This block has no title, so the category's label is used.
        QCOMPARE(simulations.title, QStringLiteral("Simulations"));
        // The subTitle "many" holds no number, and the count falls to 0 without an error.
        QCOMPARE(simulations.items[0].count, 0);

        // Strips: the first "test" and then the first "vp_test" go; earlier categories stay.
        QCOMPARE(keysOf(ContentMgr::extSubCatOnline), (QStringList{"earlier", "books", "simulation_content"}));
        // Traced for maths: vp_test, test, books, vp_test loses its "test", then its first
        // "vp_test", which leaves books, vp_test. One entry is removed per word, so a duplicate
        // survives.
        QCOMPARE(json(ContentMgr::extSubCatOnline.at("books")), QStringLiteral("{\"maths\":[\"books\",\"vp_test\"]}"));
    }

    void onlineSubjectBlock_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("subjects");
        QTest::addColumn<int>("strips");
        // Without a block called "subjects" the first block supplies the subjects, and it still
        // gives its strip as well: "hindi" is a subject and there is one strip.
        QTest::newRow("no subjects block: the first block")
            << QByteArray("{\"data\": [{\"details\": {\"categoryId\": \"books\"}, \"categoryContentList\": ["
                          "{\"subjectId\": \"hindi\", \"name\": \"Hindi\", \"subTitle\": \"3\"}]}]}")
            << QStringList{"hindi"} << 1;
        QTest::newRow("no blocks") << QByteArray("{\"data\": []}") << QStringList{} << 0;
        // A block without "categoryContentList" counts as having no entries.
        QTest::newRow("subjects block without entries")
            << QByteArray("{\"data\": [{\"details\": {\"categoryId\": \"subjects\"}}]}") << QStringList{} << 0;
    }
    void onlineSubjectBlock()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, subjects);
        QFETCH(int, strips);
        Sandbox sandbox;
        prepareInstallation();
        // An entry left from before must be gone after the read: unlike the strips' registry, this
        // one is replaced as a whole, even when the answer brings no subjects.
        ContentMgr::allSubjects["stale"] = "from an earlier fetch";
        const auto loaded = OnlineDashboard::read(Json::parse(body));
        QStringList ids;
        for (const auto &subject : loaded.subjects)
            ids << subject.id;
        QCOMPARE(ids, subjects);
        QCOMPARE(keysOf(ContentMgr::allSubjects), subjects);
        QCOMPARE(loaded.extraStrips.size(), strips);
    }

    void onlineFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no data") << QByteArray("{\"message\": \"ok\"}");
        QTest::newRow("subject without id")
            << QByteArray("{\"data\": [{\"details\": {\"categoryId\": \"subjects\"}, \"categoryContentList\": [{\"name\": \"M\"}]}]}");
        // The block has no "details", so it is read as the subjects block because it is the first
        // one. The colour row below relies on the same fallback.
        QTest::newRow("subject id not a text")
            << QByteArray("{\"data\": [{\"categoryContentList\": [{\"subjectId\": 7}]}]}");
        QTest::newRow("colour not a colour")
            << QByteArray("{\"data\": [{\"categoryContentList\": [{\"subjectId\": \"m\", \"color\": \"green\"}]}]}");
        QTest::newRow("block not an object") << QByteArray("{\"data\": [[]]}");
    }
    void onlineFailures()
    {
        QFETCH(QByteArray, body);
        Sandbox sandbox;
        prepareInstallation();
        // As in the offline failures, the parse is part of the guarded call, so the bodies have to
        // be valid JSON for the reader to be tested.
        QVERIFY(!failureOf([&] { OnlineDashboard::read(Json::parse(body)); }).isEmpty());
    }

    // The online dashboard of a pupil is the offline one of the same curriculum (the stand-in
    // serves the plain demo drive).
    void onlineFetchShowsTheSameCurriculum()
    {
        OnlineSandbox online(demoPlainDrive());
        const Selection pupil{QStringLiteral("cbse"), QStringLiteral("english"), QStringLiteral("7")};
        signInOnline(online, pupil);
        auto &cubit = sl().get<DashboardCubit>();
        QSignalSpy spy(&cubit, &CubitBase::stateChanged);

        TestSupport::wait(cubit.fetchData());

        // One state per fetch: an extra one, for loading say, would fail here.
        QCOMPARE(spy.count(), 1);
        QVERIFY(cubit.is<DashboardLoadedState>());
        const auto &loaded = *cubit.as<DashboardLoadedState>();
        const auto offline = OfflineDashboard::assemble(plainDataFile(QStringLiteral("Class7english.txt")),
                                                        plainDataFile(QStringLiteral("allsubjects.txt")), pupil);
        // Guards the comparison below, which two empty dashboards would also pass.
        QVERIFY(!offline.subjects.isEmpty() && !offline.extraStrips.isEmpty());
        QCOMPARE(outline(loaded), outline(offline));
        QCOMPARE(cubit.lastLoaded(), loaded);
        // The registries have one entry per subject and one per strip. The second holds because
        // init() emptied the registry, which a read does not do itself.
        QCOMPARE(ContentMgr::allSubjects.size(), std::size_t(offline.subjects.size()));
        QCOMPARE(ContentMgr::extSubCatOnline.size(), std::size_t(offline.extraStrips.size()));
    }

    void failedFetchKeepsTheLastShelves()
    {
        OnlineSandbox online(demoPlainDrive());
        signInOnline(online, {QStringLiteral("cbse"), QStringLiteral("english"), QStringLiteral("6")});
        auto &cubit = sl().get<DashboardCubit>();
        TestSupport::wait(cubit.fetchData());
        // Kept as a copy, to be compared after the second fetch has failed.
        const auto before = cubit.lastLoaded();
        QVERIFY(before.has_value());

        // A pupil without a valid sign-in: the service refuses.
        UserMgr::replaceUser(UserMgr::user().copyWith({.authToken = QStringLiteral("forged"), .refreshToken = QString()}));
        QSignalSpy spy(&cubit, &CubitBase::stateChanged);
        TestSupport::wait(cubit.fetchData());
        QCOMPARE(spy.count(), 1);
        QVERIFY(cubit.is<DashboardFailedState>());
        // The failure becomes the current state, but the last loaded shelves remain available
        // beside it.
        QCOMPARE(cubit.lastLoaded(), before);
    }

    // The choice check runs 3 seconds after the fetch has ended, and the refresh does not wait
    // for it.
    void choiceCheckFollowsTheFetch()
    {
        Sandbox sandbox;
        // With the manual clock, waiting time passes just when the test advances it, so the delay
        // can be checked to the millisecond without real waiting.
        auto &clock = sandbox.manualClock();
        QSignalSpy dashboard(&sl().get<DashboardCubit>(), &CubitBase::stateChanged);
        QSignalSpy check(&sl().get<OnboardCubit>(), &CubitBase::stateChanged);

        // This returns while the delayed check is still outstanding: one state from the dashboard,
        // none from the check, and one wait left on the clock.
        TestSupport::wait(DashboardRefresh::fetchData());
        QCOMPARE(dashboard.count(), 1);
        QCOMPARE(check.count(), 0);
        QCOMPARE(clock.pendingWaits(), 1);

        // Stops one millisecond short of the delay. Events are then processed so that a check
        // started too early would have the chance to show itself.
        clock.advance(DashboardRefresh::kChoiceCheckDelayMs - 1);
        QCoreApplication::processEvents();
        QCOMPARE(check.count(), 0);
        clock.advance(1);
        // The check continues through the event loop once the wait has ended, so its state is
        // polled for and not expected at once.
        QTRY_COMPARE(check.count(), 1);
        QVERIFY(sl().get<OnboardCubit>().stateName() != QLatin1String("OnboardInitialState"));
    }

    void headerChips_data()
    {
        QTest::addColumn<AppType>("mode");
        QTest::addColumn<bool>("boardChip");
        QTest::addColumn<QString>("classID");
        QTest::addColumn<QString>("streamID");
        QTest::addColumn<QString>("classChip");
        QTest::addColumn<QString>("streamChip");
        QTest::addColumn<QString>("boardText");
        QTest::newRow("class without stream") << AppType::standalone << true << "7" << "" << "Class 7" << "" << "CBSE";
        // Offline, the stream chip is the label of the stream id, "commerce" giving "Commerce",
        // although the user built below has a different stored stream name. The part of the class
        // id after the underscore is not shown in the class chip.
        QTest::newRow("stream class, offline label")
            << AppType::standalone << false << "11_commerce" << "commerce" << "Class 11" << "Commerce" << "";
        // Online, the stored stream name wins over the label of the id "science".
        QTest::newRow("online: the stored stream name")
            << AppType::online << true << "12_science" << "science" << "Class 12" << "Science (PCM)" << "CBSE";
    }
    void headerChips()
    {
        QFETCH(AppType, mode);
        QFETCH(bool, boardChip);
        QFETCH(QString, classID);
        QFETCH(QString, streamID);
        QFETCH(QString, classChip);
        QFETCH(QString, streamChip);
        QFETCH(QString, boardText);
        Sandbox sandbox;
        prepareInstallation();
        Config config;
        config.appType = mode;
        config.showBoardChip = boardChip;
        // Set before the view is created, so that the mode and the board chip setting are in place
        // when the chips are worked out.
        ConfigReader::setConfigForTesting(config);
        UserMgr::replaceUser(User{}.copyWith({.id = QStringLiteral("p1"),
                                              .boardID = QStringLiteral("cbse"),
                                              .classID = classID,
                                              .language = QStringLiteral("english"),
                                              .streamID = streamID,
                                              .studentName = QStringLiteral("Asha"),
                                              .streamName = QStringLiteral("Science (PCM)")}));
        PupilChips view(nullptr);
        QCOMPARE(view.classChip(), classChip);
        QCOMPARE(view.streamChip(), streamChip);
        QCOMPARE(view.boardChip(), boardText);
        // The board appears in the profile line even in the row that switches the board chip off,
        // and the stream is left out of it.
        QCOMPARE(view.profileLine(), classChip + QStringLiteral(" | CBSE Board"));
    }

    void partnerLogos()
    {
        Sandbox sandbox;
        const QString folder = sandbox.path(QStringLiteral("drive/.Tarsel_content/config"));
        // Covers the edges of the file filter: an extension in capitals is accepted, a text file
        // is not, and a file called just "png" has no extension and is skipped.
        for (const auto &name : {"a.PNG", "b.webp", "notes.txt", "c.jpeg", "png"})
            sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/config/") + QLatin1String(name), "x");
        // A folder whose name contains ".png" must not be taken for an image.
        QDir().mkpath(folder + QStringLiteral("/inner.png.d"));
        // The stored path is the drive's folder; ".Tarsel_content/config" is found beneath it.
        Database::updateAppData(Database::appData().copyWith({.offlineContentPath = sandbox.path(QStringLiteral("drive"))}));

        auto &cubit = sl().get<DashboardCubit>();
        QSignalSpy spy(&cubit, &CubitBase::stateChanged);
        cubit.loadPartnerImages();
        // Checked straight after the call without waiting, so loadPartnerImages has to emit before
        // it returns.
        QCOMPARE(spy.count(), 1);
        QVERIFY(cubit.is<PartnerImageLoadedState>());

        // The image files, in the order the folder lists them.
        QStringList expected;
        // The order of an unsorted listing depends on the file system, so the expected list is
        // read from the same folder and not written out here. Asking for files leaves out the
        // inner folder.
        for (const auto &name : QDir(folder).entryList(QDir::Files, QDir::Unsorted)) {
            if (name != QLatin1String("notes.txt") && name != QLatin1String("png"))
                expected << folder + QLatin1Char('/') + name;
        }
        // The three are a.PNG, b.webp and c.jpeg. The check makes sure that the expectation itself
        // was built from the right files.
        QCOMPARE(expected.size(), 3);
        QCOMPARE(cubit.as<PartnerImageLoadedState>()->paths, expected);
    }

    void noPartnerFolderEmitsNothing()
    {
        Sandbox sandbox;
        auto &cubit = sl().get<DashboardCubit>();
        QSignalSpy spy(&cubit, &CubitBase::stateChanged);
        cubit.loadPartnerImages(); // no content folder at all
        Database::updateAppData(Database::appData().copyWith({.offlineContentPath = sandbox.path(QStringLiteral("drive"))}));
        cubit.loadPartnerImages(); // a content folder without "config"
        // Covers both calls: having no logos is not a failure and emits no empty list, so the
        // cubit stays in its initial state.
        QCOMPARE(spy.count(), 0);
        QVERIFY(cubit.is<DashboardInitialState>());
    }
};

// There is no GUI application in this run, so what the tests create, PupilChips included, has to
// work without one.
QTEST_GUILESS_MAIN(TestDashboard)
#include "tst_dashboard.moc"
