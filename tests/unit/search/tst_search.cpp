// The search over a class's search index: the matching rules (a table of index and query), the
// state holder's flow from the search text to the results view, the filter, the taps by kind,
// and a result that arrives after a newer search started.
#include "models/User.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/UserMgr.h"
#include "state/router/AppRouter.h"
#include "state/search/SearchCubit.h"
#include "state/search/SearchGlobals.h"
#include "state/search/SearchResultsParser.h"
#include "support/StateLog.h"
#include "support/TestSupport.h"
#include "util/Clock.h"
#include "util/Json.h"
#include "util/ServiceLocator.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

using TestSupport::Sandbox;

namespace {

// "name": the item's name, subject: its subjectID, chapter: its topicName.
QByteArray item(const char *name, const char *subject = "maths", const char *chapter = "Algebra")
{
    return QByteArray("{\"name\":\"") + name + "\",\"subjectID\":\"" + subject + "\",\"topicName\":\"" + chapter + "\"}";
}

// "names": the results' names in order; "groups": "subject:name,name|subject:…".
QString groupsText(const ContentGroups &groups)
{
    QStringList parts;
    for (const auto &[subject, items] : groups) {
        QStringList names;
        for (const auto &i : items)
            names << i.name;
        parts << subject + u':' + names.join(u',');
    }
    return parts.join(u'|');
}

QStringList namesOf(const QList<Content> &items)
{
    QStringList names;
    for (const auto &i : items)
        names << i.name;
    return names;
}

// Board cbse, language english: two index parts; "Light" occurs in both (the second part's
// items win, the first part's position stays).
QByteArray searchFile()
{
    return "{\"cbse\":{\"english\":["
           "{\"Light and shadow\":{\"video_lessons\":[" + item("Shadows", "science", "Light") + "]},"
           " \"Algebra basics\":{\"books_ncert\":[" + item("Algebra book") + "], \"practice\":[{\"t_name\":\"Algebra practice\","
           "  \"subject_id\":\"maths\",\"topicName\":\"Algebra\",\"name\":\"topic\"}]},"
           " \"Geometry\":{\"worksheets\":[" + item("Angles sheet", "maths", "Geometry") + "]}},"
           "{\"Light and shadow\":{\"video_lessons\":[" + item("Light video", "science", "Light") + "],"
           "  \"simulation_content\":[" + item("Shadow lab", "science", "Geometry") + "]},"
           " \"Algebra in life\":{\"audio_books\":[" + item("Algebra story", "maths", "Geometry") + "]}}"
           "], \"hindi\":[{\"प्रकाश और छाया\":{\"video_lessons\":[" + item("छाया", "science", "प्रकाश") + "]}}]}}";
}

void pupil(const QString &language = QStringLiteral("english"))
{
    User user;
    user.id = QStringLiteral("u1");
    user.boardID = QStringLiteral("cbse");
    user.classID = QStringLiteral("7");
    user.language = language;
    UserMgr::replaceUser(user);
    ContentMgr::installSearchFileForTesting(Json::parseObject(searchFile()));
    ContentMgr::allSubjects = Json::parseObject(QByteArray(
        "{\"cbse\":{\"english\":{\"subjects\":{\"7\":[{\"icon\":\"m.png\",\"name\":\"Mathematics\",\"id\":\"maths\",\"color\":\"#ff3f51b5\"}]},"
        "\"audio_books\":{\"7\":[{\"icon\":\"x.png\",\"name\":\"Maths (stories)\",\"id\":\"maths\",\"color\":\"#ff000000\"},"
        "{\"icon\":\"s.png\",\"name\":\"Science\",\"id\":\"science\",\"color\":\"#ff009688\"}]}}}}"));
}

// Runs a search to its end on the test clock.
void searchFor(ManualClock &clock, const QString &text)
{
    sl().get<SearchGlobals>().setSearchText(text);
    auto task = sl().get<SearchCubit>().searchWithQuery();
    clock.advance(SearchCubit::kLoadingWaitMs);
    TestSupport::wait(std::move(task));
}

QStringList column(const ListModelBase *model, const QByteArray &role)
{
    QStringList values;
    for (int row = 0; row < model->count(); ++row)
        values.append(model->value(row, role).toString());
    return values;
}

} // namespace

class TestSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matching_data()
    {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("groups");

        const QByteArray photo = "{\"photosynthesis\":{\"video_lessons\":[" + item("A") + "]},"
                                 "\"Photosynthesis in plants\":{\"video_lessons\":[" + item("B") + "]}}";
        QTest::newRow("lower case matches only lower case") << photo << "photo" << QStringList{"A"} << "maths:A";
        QTest::newRow("upper case matches only upper case") << photo << "Photo" << QStringList{"B"} << "maths:B";
        QTest::newRow("inside a word") << photo << "synthesis" << QStringList{"A", "B"} << "maths:A,B";
        QTest::newRow("nothing matches") << photo << "PHOTO" << QStringList{} << "";
        QTest::newRow("blanks are characters too") << photo << "synthesis in" << QStringList{"B"} << "maths:B";
        QTest::newRow("Hindi") << QByteArray("{\"प्रकाश संश्लेषण\":{\"books_ncert\":[" + item("पत्ती") + "]},"
                                             "\"जल चक्र\":{\"books_ncert\":[" + item("बादल") + "]}}")
                               << "संश्लेषण" << QStringList{"पत्ती"} << "maths:पत्ती";
        QTest::newRow("an item reached twice is listed twice")
            << QByteArray("{\"rain\":{\"video_lessons\":[" + item("Clouds") + "]}, \"rainbow\":{\"video_lessons\":[" + item("Clouds") + "]}}")
            << "rain" << QStringList{"Clouds", "Clouds"} << "maths:Clouds,Clouds";
        QTest::newRow("entries without items find nothing")
            << QByteArray("{\"rain\":{}, \"rainbow\":{\"video_lessons\":[]}}") << "rain" << QStringList{} << "";
        QTest::newRow("entry order, then category order, then list order; groups by first item")
            << QByteArray("{\"a1\":{\"books_ncert\":[" + item("b1", "science") + "], \"video_lessons\":[" + item("v1") + "," + item("v2", "science") + "]},"
                          "\"x\":{\"video_lessons\":[" + item("skip") + "]}, \"a2\":{\"worksheets\":[" + item("w1") + "]}}")
            << "a" << QStringList{"b1", "v1", "v2", "w1"} << "science:b1,v2|maths:v1,w1";
        QTest::newRow("practice topics by t_name")
            << QByteArray("{\"fractions\":{\"practice\":[{\"name\":\"topic\",\"t_name\":\"Fractions drill\",\"subject_id\":\"maths\"},"
                          "{\"name\":\"untitled\",\"subject_id\":\"maths\"}], \"books_ncert\":[{\"name\":\"Book\",\"t_name\":\"not this\",\"subjectID\":\"maths\"}]}}")
            << "frac" << QStringList{"Fractions drill", "untitled", "Book"} << "maths:Fractions drill,untitled,Book";
        QTest::newRow("a malformed entry stops the matching, what came before stays")
            << QByteArray("{\"ant\":{\"video_lessons\":[" + item("first") + "]}, \"anthill\":[1], \"antelope\":{\"video_lessons\":[" + item("last") + "]}}")
            << "ant" << QStringList{"first"} << "maths:first";
        QTest::newRow("an item that is no object stops it too")
            << QByteArray("{\"ant\":{\"video_lessons\":[" + item("first") + ", 7, " + item("never") + "]}}") << "ant" << QStringList{"first"}
            << "maths:first";
    }
    void matching()
    {
        QFETCH(QByteArray, map);
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        QFETCH(QString, groups);
        const auto searchMap = Json::parseObject(map);
        const SearchResult result = SearchResultsParser::decodeSearchJSONandParse(searchMap, query);
        QCOMPARE(namesOf(result.results), names);
        QCOMPARE(groupsText(result.subjectGroup), groups);
        // The worker gives the same answer.
        const SearchResult background = TestSupport::wait(SearchResultsParser(searchMap, query).parseSearchResultsInBackground());
        QCOMPARE(background, result);
    }

    void matchedItemsCarryTheirCategory()
    {
        const auto map = Json::parseObject(QByteArray("{\"x\":{\"practice\":[{\"t_name\":\"P\"}], \"audio_books\":[{\"name\":\"A\"}], \"unknown\":[{\"name\":\"U\"}]}}"));
        const auto results = SearchResultsParser::decodeSearchJSONandParse(map, QStringLiteral("x")).results;
        QCOMPARE(results.size(), 3);
        QCOMPARE(results[0].categoryID, QStringLiteral("practice"));
        QCOMPARE(results[0].mime, CategoryMimeTypes::assessment);
        QCOMPARE(results[1].mime, CategoryMimeTypes::audio);
        QCOMPARE(results[2].mime, CategoryMimeTypes::unset);
    }

    // Blank texts are refused with the message and leave the body as it was; a search then
    // shows the loading state and the result; the merged index keeps a repeated entry at its
    // first place with the later part's items.
    void searchFlow()
    {
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        pupil();
        auto &cubit = sl().get<SearchCubit>();
        StateLog log(cubit);
        QStringList &seen = log.names;

        for (const QString &blank : {QString(), QStringLiteral("   \t ")}) {
            sl().get<SearchGlobals>().setSearchText(blank);
            TestSupport::wait(cubit.searchWithQuery());
            QCOMPARE(cubit.status(), SearchCubit::ValidationError);
            QCOMPARE(std::get<SearchValidationErrorState>(cubit.state()).message, SearchCubit::kEmptyQuery);
            QCOMPARE(cubit.display(), SearchCubit::Idle);
        }
        seen.clear();
        searchFor(clock, QStringLiteral("  Light "));
        QCOMPARE(seen, (QStringList{"SearchLoadingState", "SearchResultState"}));
        QCOMPARE(cubit.display(), SearchCubit::Results);
        QCOMPARE(namesOf(std::get<SearchResultState>(cubit.state()).result.results), (QStringList{"Light video", "Shadow lab"}));

        searchFor(clock, QStringLiteral("a"));
        QCOMPARE(namesOf(std::get<SearchResultState>(cubit.state()).result.results),
                 (QStringList{"Light video", "Shadow lab", "Algebra book", "Algebra practice", "Algebra story"}));

        // A failure keeps the results on screen.
        sl().get<SearchGlobals>().setSearchText(QStringLiteral(" "));
        TestSupport::wait(cubit.searchWithQuery());
        QCOMPARE(cubit.display(), SearchCubit::Results);

        searchFor(clock, QStringLiteral("nothing like this"));
        QCOMPARE(cubit.status(), SearchCubit::Result);
        QCOMPARE(cubit.display(), SearchCubit::NotFound);

        // Deleting the text returns to the start view without a search.
        sl().get<SearchGlobals>().setSearchText(QString());
        QCOMPARE(cubit.status(), SearchCubit::Initial);
        QCOMPARE(cubit.display(), SearchCubit::Idle);

        // Hindi, and a language without an index: the failure's own text.
        pupil(QStringLiteral("hindi"));
        searchFor(clock, QStringLiteral("छाया"));
        QCOMPARE(namesOf(std::get<SearchResultState>(cubit.state()).result.results), QStringList{"छाया"});
        pupil(QStringLiteral("marathi"));
        searchFor(clock, QStringLiteral("x"));
        QCOMPARE(cubit.status(), SearchCubit::ValidationError);
        QCOMPARE(std::get<SearchValidationErrorState>(cubit.state()).message, QStringLiteral("The search index has no list for language \"marathi\""));
    }

    // A search started while another runs: whichever point the older one has reached (its
    // loading wait, or its worker), only the newer one's result is shown.
    void olderResultIsStale()
    {
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        pupil();
        auto &cubit = sl().get<SearchCubit>();
        auto &text = sl().get<SearchGlobals>();
        QList<QStringList> results;
        connect(&cubit, &CubitBase::stateChanged, this, [&] {
            if (const auto *r = cubit.as<SearchResultState>())
                results << namesOf(r->result.results);
        });

        // Overtaken in its loading wait.
        text.setSearchText(QStringLiteral("Algebra"));
        auto first = cubit.searchWithQuery();
        text.setSearchText(QStringLiteral("Geometry"));
        auto second = cubit.searchWithQuery();
        clock.advance(SearchCubit::kLoadingWaitMs);
        TestSupport::wait(std::move(first));
        TestSupport::wait(std::move(second));
        QCOMPARE(results, QList<QStringList>{QStringList{"Angles sheet"}});

        // Overtaken while its worker runs: the worker's answer comes after the newer search began.
        // The workers' pool is kept busy, so the older worker waits its turn until released.
        results.clear();
        QThreadPool &pool = *QThreadPool::globalInstance();
        const int threads = pool.maxThreadCount();
        pool.setMaxThreadCount(1);
        QSemaphore release;
        pool.start([&release] { release.acquire(); });
        text.setSearchText(QStringLiteral("Algebra"));
        auto older = cubit.searchWithQuery();
        clock.advance(SearchCubit::kLoadingWaitMs);
        QCoreApplication::processEvents(); // the older search leaves its wait and starts its worker
        text.setSearchText(QStringLiteral("Light"));
        auto newer = cubit.searchWithQuery();
        release.release();
        TestSupport::wait(std::move(older));
        pool.setMaxThreadCount(threads);
        QCOMPARE(cubit.status(), SearchCubit::Loading);
        clock.advance(SearchCubit::kLoadingWaitMs);
        TestSupport::wait(std::move(newer));
        QCOMPARE(results, QList<QStringList>{(QStringList{"Light video", "Shadow lab"})});

        // Clearing the text while a search runs: the start view stays.
        results.clear();
        text.setSearchText(QStringLiteral("Algebra"));
        auto cleared = cubit.searchWithQuery();
        text.setSearchText(QString());
        clock.advance(SearchCubit::kLoadingWaitMs);
        TestSupport::wait(std::move(cleared));
        QVERIFY(results.isEmpty());
        QCOMPARE(cubit.display(), SearchCubit::Idle);

        // A blank text pressed while a search runs is refused and starts no search: the running
        // one still ends in its result, so the body never stays searching.
        text.setSearchText(QStringLiteral("Algebra"));
        auto running = cubit.searchWithQuery();
        QCOMPARE(cubit.display(), SearchCubit::Searching);
        text.setSearchText(QStringLiteral("  "));
        TestSupport::wait(cubit.searchWithQuery());
        QCOMPARE(cubit.status(), SearchCubit::ValidationError);
        clock.advance(SearchCubit::kLoadingWaitMs);
        TestSupport::wait(std::move(running));
        QCOMPARE(results, QList<QStringList>{(QStringList{"Algebra book", "Algebra practice", "Algebra story"})});
        QCOMPARE(cubit.display(), SearchCubit::Results);
    }

    // Leaving the search screen by any way clears the search text and the filter, so the next
    // visit starts empty; a screen opened on top of it keeps them.
    void leavingClearsTextAndFilter_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("back") << "back" << true;
        QTest::newRow("a screen above returns to the subject page") << "return to subject" << true;
        QTest::newRow("the whole stack replaced") << "replace all" << true;
        QTest::newRow("a screen opened above") << "open above" << false;
    }
    void leavingClearsTextAndFilter()
    {
        QFETCH(QString, way);
        QFETCH(bool, cleared);
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        pupil();
        auto &router = sl().get<AppRouter>();
        router.replaceAll(Route::Dashboard);
        router.push(Route::Subject);
        router.push(Route::Search);
        auto &cubit = sl().get<SearchCubit>();
        cubit.openScreen();
        searchFor(clock, QStringLiteral("Light"));
        cubit.applyFilter({QStringLiteral("science")}, {});
        QCOMPARE(cubit.display(), SearchCubit::Results);

        if (way == QLatin1String("back")) {
            router.pop();
        } else if (way == QLatin1String("return to subject")) {
            // As the practice screen's "Okay, Got it!" does.
            router.push(Route::Practice);
            while (router.current() != Route::Subject && router.pop()) {
            }
        } else if (way == QLatin1String("replace all")) {
            router.replaceAll(Route::Splash);
        } else {
            router.push(Route::Practice);
        }
        QCOMPARE(sl().get<SearchGlobals>().searchText().isEmpty(), cleared);
        QCOMPARE(cubit.filtered(), !cleared);
        QCOMPARE(cubit.display(), cleared ? SearchCubit::Idle : SearchCubit::Results);
    }

    // The results view: subjects in group order named from the catalogue, their chapters, the
    // first chapter of the first subject selected; a chapter line of the second subject switches
    // the content; a chapter name shared by two subjects is highlighted in both. The filter
    // narrows and reset widens again.
    void resultsViewAndFilter()
    {
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        pupil();
        auto &cubit = sl().get<SearchCubit>();
        cubit.openScreen();
        QCOMPARE(sl().get<SearchGlobals>().subMapList().size(), 3);
        QCOMPARE(sl().get<SearchGlobals>().subjects().size(), 2);
        searchFor(clock, QStringLiteral("i"));
        SearchView *view = cubit.view();
        QCOMPARE(column(view->lines(), "name"), (QStringList{"Science", "Light", "Geometry", "Mathematics", "Algebra", "Geometry"}));
        QCOMPARE(column(view->lines(), "number"), (QStringList{"", "01.", "02.", "", "01.", "02."}));
        QCOMPARE(column(view->lines(), "color"), (QStringList{"#009688", "#009688", "#009688", "#3f51b5", "#3f51b5", "#3f51b5"}));
        QCOMPARE(view->selectedSubject(), QStringLiteral("science"));
        QCOMPARE(view->selectedChapter(), QStringLiteral("Light"));
        QCOMPARE(column(view->groups(), "heading"), QStringList{"Video"});

        cubit.selectLine(4);
        QCOMPARE(view->selectedSubject(), QStringLiteral("maths"));
        QCOMPARE(column(view->groups(), "heading"), (QStringList{"Pdf", "Assessment"}));
        auto *tiles = qobject_cast<ListModelBase *>(view->groups()->value(1, "tiles").value<QObject *>());
        QCOMPARE(column(tiles, "name"), QStringList{"Algebra practice"});
        cubit.selectLine(3); // a subject line selects nothing
        QCOMPARE(view->selectedChapter(), QStringLiteral("Algebra"));

        // Geometry is a chapter of both subjects: picked in one, it is marked in both.
        cubit.selectLine(5);
        QCOMPARE(column(view->lines(), "selected"), (QStringList{"false", "false", "true", "false", "false", "true"}));
        QCOMPARE(column(qobject_cast<ListModelBase *>(view->groups()->value(0, "tiles").value<QObject *>()), "name"),
                 QStringList{"Algebra story"});

        cubit.applyFilter({QStringLiteral("maths")}, {QStringLiteral("practice"), QStringLiteral("worksheets")});
        QCOMPARE(column(view->lines(), "name"), (QStringList{"Mathematics", "Algebra"}));
        QCOMPARE(column(view->groups(), "heading"), QStringList{"Assessment"});
        QCOMPARE(cubit.display(), SearchCubit::Results);
        cubit.applyFilter({}, {QStringLiteral("tests")});
        QCOMPARE(cubit.display(), SearchCubit::NotFound);
        // The filter holds for the next search of the visit.
        searchFor(clock, QStringLiteral("Light"));
        QCOMPARE(cubit.display(), SearchCubit::NotFound);
        cubit.resetFilter();
        QCOMPARE(cubit.display(), SearchCubit::Results);
        QCOMPARE(view->selectedSubject(), QStringLiteral("science"));

        cubit.closeScreen();
        QCOMPARE(sl().get<SearchGlobals>().searchText(), QString());
        QCOMPARE(cubit.status(), SearchCubit::Initial);
        QCOMPARE(cubit.display(), SearchCubit::Idle);
    }

    // Taps by kind: documents, audio books, activities, practice topics open their screens with
    // the item, its own subject and category; a kind without a screen does nothing.
    void taps_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("route");
        QTest::addColumn<QString>("category");
        QTest::newRow("book") << "Algebra basics" << 1 << 0 << int(Route::DocRead) << "books_ncert";
        QTest::newRow("practice") << "Algebra basics" << 1 << 1 << int(Route::Practice) << "";
        QTest::newRow("audio book") << "Algebra in life" << 1 << 0 << int(Route::Audio) << "audio_books";
        QTest::newRow("activity") << "Light and shadow" << 2 << 0 << int(Route::WebView) << "simulation_content";
    }
    void taps()
    {
        QFETCH(QString, query);
        QFETCH(int, line);
        QFETCH(int, group);
        QFETCH(int, route);
        QFETCH(QString, category);
        Sandbox sandbox;
        ManualClock &clock = sandbox.manualClock();
        pupil();
        auto &router = sl().get<AppRouter>();
        router.push(Route::Search);
        auto &cubit = sl().get<SearchCubit>();
        cubit.openScreen();
        searchFor(clock, query);
        cubit.selectLine(line);
        cubit.tapTile(group, 0);
        QCOMPARE(int(router.current()), route);
        const QVariantMap arguments = router.stack().last().arguments;
        const QVariantMap content = arguments.value(QStringLiteral("content")).toMap();
        QCOMPARE(content.value(QStringLiteral("name")).toString(), cubit.view()->tile(group, 0)->content.name);
        if (route != Route::Practice)
            QCOMPARE(arguments.value(QStringLiteral("category")).toMap().value(QStringLiteral("id")).toString(), category);
        QCOMPARE(arguments.value(QStringLiteral("subject")).toMap().value(QStringLiteral("id")).toString(),
                 cubit.view()->tile(group, 0)->content.subjectID);
        router.pop();
        cubit.tapTile(group, 7); // no such tile
        QCOMPARE(router.current(), Route::Search);
    }
};

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
