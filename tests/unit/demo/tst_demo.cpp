// The demo drive builder, run for real into temporary folders: the drive must offer content for
// every choice a pupil can make, every link must open a file the players will find, the media
// must be what the players expect, and two runs must give the same drive.

#include "util/Json.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPdfDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json.hpp>

#include <optional>

namespace {

// The folder comes from VELMORA_TOOLS_DIR, which the test's environment must set. When it is
// unset, "velmora-demo" becomes "/velmora-demo", and unless a program lies there run() returns -1.
QString tool(const QString &name) { return qEnvironmentVariable("VELMORA_TOOLS_DIR") + '/' + name; }

// Runs a tool to its end; returns its exit code and keeps its output for the failure message.
int run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    // A result of -1 covers a program that could not be started as well as one that crashed, and
    // the caller's output then stays as it was. The error channel is merged in so that a failing
    // tool's words reach the test log.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = process.readAll();
    return process.exitCode();
}

// as_string() throws when the value is not a text, so a number where a text belongs ends the test
// instead of turning into an empty text.
QString s(const boost::json::value &v) { return Json::toQString(v.as_string()); }

// The program's content kinds of the categories a drive may carry, and where each kind's files lie.
enum class Kind { Video, Pdf, Audio, Html, Assessment };
// From the kind, resolve() picks the folders and checkChapters() the shape of the list. An unknown
// category gives nullopt, so the result has to be tested before it is dereferenced: "worksheets"
// gives Pdf, a name outside the table gives nothing.
std::optional<Kind> kindOf(const QString &category)
{
    static const QHash<QString, Kind> kinds{
        {"video_lessons", Kind::Video},       {"ncert_video_solutions", Kind::Video},
        {"activity_videos", Kind::Video},     {"video_practicals", Kind::Video},
        {"life_skills", Kind::Video},         {"practice", Kind::Assessment},
        {"books_notes", Kind::Pdf},           {"books_ncert", Kind::Pdf},
        {"worksheets", Kind::Pdf},            {"classroom_activities", Kind::Pdf},
        {"ncert_pdf_solutions", Kind::Pdf},   {"books", Kind::Pdf},
        {"extra_books", Kind::Pdf},           {"digital_charts", Kind::Pdf},
        {"sample_papers", Kind::Pdf},         {"audio_books", Kind::Audio},
        {"simulation_content", Kind::Html},   {"extra_simulation_content", Kind::Html},
    };
    // The look-up goes through an iterator because value() would answer an unknown category with
    // the zero value of Kind, which is Video, and the unknown name would go unnoticed.
    const auto found = kinds.constFind(category);
    return found == kinds.constEnd() ? std::nullopt : std::optional<Kind>(*found);
}

} // namespace

// The test functions share one generated drive, built by initTestCase(), and QtTest runs them in
// the order they are declared. The functions above the private slots are helpers that QtTest does
// not call. QVERIFY and QCOMPARE return only from the function they stand in, so a loop that calls
// a checking helper has to ask currentTestFailed() in order to stop.
class TestDemo : public QObject {
    Q_OBJECT

    QTemporaryDir m_out;
    QString m_root; // the content root of the generated drive

    QString path(const QString &relative) const { return m_root + '/' + relative; }
    // A folder does not count as a file. An empty picture name gives "books_icon/", which is a
    // folder, and so fails the check.
    bool exists(const QString &relative) const { return QFileInfo(path(relative)).isFile(); }

    // Reads and parses the file anew on each call. QVERIFY cannot be used in a function that
    // returns a value, so a missing file aborts the whole test program through qFatal.
    boost::json::object data(const QString &file) const
    {
        QFile in(path("offlinetab/" + file));
        if (!in.open(QIODevice::ReadOnly))
            qFatal("missing data file %s", qPrintable(file));
        return Json::parseObject(in.readAll());
    }

    // The folder where the program's players find an item's file, or "" when none holds it.
    QString resolve(const QString &category, const QString &language, const QString &link) const
    {
        QStringList folders;
        // The category must be known here, since the optional is dereferenced unchecked;
        // checkItem() verifies that before it calls.
        switch (*kindOf(category)) {
        case Kind::Video:
            // The folders stand in order of preference. A Hindi lesson held in both "multimedia"
            // and "multimediaE" resolves to "multimedia", an English one to "multimediaE".
            if (category == "video_lessons")
                folders = language == "english" ? QStringList{"multimediaE", "multimedia", "multimediaEE"}
                                                : QStringList{"multimedia", "multimediaE", "multimediaEE"};
            else
                folders = {"videos"};
            break;
        case Kind::Pdf:
            folders = {"books"};
            break;
        case Kind::Audio:
            folders = {"audiobooks"};
            break;
        case Kind::Html:
            folders = {"simulation"};
            break;
        case Kind::Assessment:
            return {};
        }
        // The first folder that holds the file wins. An empty link counts as missing, and so does
        // one containing "..", even if the path exists, so a link cannot leave its content folder
        // and still pass.
        for (const auto &folder : folders)
            if (!link.isEmpty() && !link.contains("..") && exists(folder + '/' + link))
                return folder;
        return {};
    }

    // Checks one item of a category: its file, its picture, and for practice its question bank.
    void checkItem(const boost::json::object &item, const QString &category, const QString &language,
                   const boost::json::object &bank)
    {
        QVERIFY2(kindOf(category), qPrintable("the drive uses the category " + category + ", which the program does not open"));
        if (kindOf(category) == Kind::Assessment) {
            // The bank maps a topic id to an array with one element per level, and the item gives
            // its number of levels as text: with levels "3" the array must have exactly three
            // elements. The contains() test comes first because at() throws on a missing key.
            const QString topic = s(item.at("topic_id"));
            QVERIFY2(bank.contains(topic.toStdString()), qPrintable("no questions for " + topic));
            QCOMPARE(qsizetype(bank.at(topic.toStdString()).as_array().size()), s(item.at("levels")).toInt());
            return;
        }
        const QString link = s(item.at("offlineLink"));
        QVERIFY2(!resolve(category, language, link).isEmpty(),
                 qPrintable(category + " item " + s(item.at("id")) + " links to a missing file " + link));
        const QString thumbnail = s(item.at("offlineThumbnail"));
        QVERIFY2(exists("Subject_video_listing_icons/" + thumbnail) || exists("books_icon/" + thumbnail)
                     || exists("simulation_icons/" + thumbnail),
                 qPrintable("missing picture " + thumbnail));
        QVERIFY(!s(item.at("topicName")).isEmpty());
    }

    // Practice lists hold their topics directly, while the other categories group items into named
    // chapters with a "topics" array, so the two shapes are walked differently. A category that is
    // listed but has no entries fails.
    void checkChapters(const boost::json::array &list, const QString &category, const QString &language,
                       const boost::json::object &bank)
    {
        QVERIFY(!list.empty());
        QVERIFY2(kindOf(category), qPrintable("the drive uses the category " + category + ", which the program does not open"));
        for (const auto &entry : list) {
            const auto &object = entry.as_object();
            if (kindOf(category) == Kind::Assessment) {
                checkItem(object, category, language, bank);
            } else {
                QVERIFY(!s(object.at("name")).isEmpty());
                for (const auto &item : object.at("topics").as_array())
                    checkItem(item.as_object(), category, language, bank);
            }
            // A failure inside checkItem() only returns from checkItem(), so the loop asks here
            // and goes no further than the entry that failed.
            if (QTest::currentTestFailed())
                return;
        }
    }

    // For classes 11 and 12, classId holds the stream, such as "11_science". choices() fills the
    // members by position, so their order matters: three swapped texts would still compile.
    struct Choice {
        QString board, language, classId;
    };

    // Every board, class, stream and language a pupil can pick from the drive's own lists.
    QList<Choice> choices() const
    {
        const auto boards = data("BoardsDB.txt").at("Boards").at("english").as_array();
        const auto classes = data("classes.txt");
        const auto streams = data("Streams.txt");
        const auto languages = data("LanguageDB.txt");
        QList<Choice> list;
        for (const auto &board : boards) {
            const QString b = s(board.at("id"));
            for (const auto &cls : classes.at(b.toStdString()).at("english").as_array()) {
                // A class below 11 stands for itself; from 11 on it is replaced by its streams. So
                // "10" stays one entry, while "11" with three streams becomes three. The stream
                // look-up uses the id in cls because ids has just been cleared.
                QStringList ids{s(cls.at("id"))};
                if (ids[0].toInt() >= 11) {
                    ids.clear();
                    for (const auto &stream : streams.at(b.toStdString()).at("english").at(s(cls.at("id")).toStdString()).as_array())
                        ids << s(stream.at("id"));
                }
                // Languages are looked up under the final id, which is the stream for classes 11
                // and 12. Only the part of the name before the first "-" is kept; a name without
                // one is taken whole.
                for (const auto &id : ids)
                    for (const auto &name : languages.at(b.toStdString()).at(id.toStdString()).at("Name").as_array())
                        list.append({b, s(name).section('-', 0, 0), id});
            }
        }
        return list;
    }

private Q_SLOTS:
    // QtTest runs this once, first, and skips the test functions if it fails, so they may rely on
    // m_root being set and the drive being there.
    void initTestCase()
    {
        QByteArray output;
        QCOMPARE(run(tool("velmora-demo"), {m_out.path()}, &output), 0);
        qInfo().noquote() << output.trimmed();
        m_root = m_out.path() + "/.Tarsel_content";
        QVERIFY(exists("offlinetab/Tarsel.txt"));
    }

    // A pupil's every choice leads to a dashboard: the class content, the subject list, the
    // search index and the question bank under the name the language calls for.
    void everyChoiceHasItsFiles()
    {
        const auto allSubjects = data("allsubjects.txt");
        const auto choices = this->choices();
        // The product is 44: 5 + 6 = 11 class ids for each of two boards, each in two languages.
        // Without this count a drive with shortened lists would pass, since the loop below would
        // simply have less to check.
        QCOMPARE(choices.size(), 2 * (5 + 2 * 3) * 2); // boards × (classes 6–10, 11 and 12 × streams) × languages
        for (const auto &c : choices) {
            const QString where = c.board + '/' + c.language + '/' + c.classId;
            const QString classFile = "Class" + c.classId + c.language + ".txt";
            QVERIFY2(exists("offlinetab/" + classFile), qPrintable(where + ": " + classFile));
            QVERIFY2(exists("offlinetab/Class" + c.classId + "_search.txt"), qPrintable(where));
            const auto content = data(classFile);
            const auto &cls = content.at(c.board.toStdString()).at(c.language.toStdString()).at(c.classId.toStdString());
            QVERIFY2(!cls.at("subjects").as_object().empty(), qPrintable(where));
            QVERIFY2(!cls.at("extra_content").as_object().empty(), qPrintable(where));
            const auto &subjects = allSubjects.at(c.board.toStdString()).at(c.language.toStdString()).at("subjects");
            QVERIFY2(!subjects.at(c.classId.toStdString()).as_array().empty(), qPrintable(where));
            const auto search = data("Class" + c.classId + "_search.txt");
            QVERIFY2(!search.at(c.board.toStdString()).at(c.language.toStdString()).as_array().empty(), qPrintable(where));
            // Class 6 gives Class6Hindi_questions.txt in Hindi and Class6questions.txt in English.
            // everyLinkResolves() builds the same names, so the two places must change together.
            const QString questions = "Class" + c.classId + (c.language == "hindi" ? "Hindi_questions" : "questions") + ".txt";
            QVERIFY2(exists("offlinetab/" + questions), qPrintable(where + ": " + questions));
        }
        QVERIFY(exists("offlinetab/Class6Hindi_questions.txt"));
        QVERIFY(exists("offlinetab/Class11_scienceHindi_questions.txt"));
    }

    // The order that the dashboard and the subject page show is the order the files were written
    // in: subject records with their keys in order, and class content listing subjects in the
    // subject list's order.
    void subjectsKeepTheirOrder()
    {
        // boost::json::object keeps its members in the order they were parsed, so walking it shows
        // the order in the file. A container sorted by key would hide what this test is after.
        const auto allSubjects = data("allsubjects.txt");
        const auto content = data("Class11_scienceenglish.txt");
        const auto &list = allSubjects.at("cbse").at("english").at("subjects").at("11_science").as_array();
        QStringList listed, keys;
        for (const auto &subject : list) {
            listed << s(subject.at("id"));
            keys.clear();
            for (const auto &member : subject.as_object())
                keys << QString::fromStdString(std::string(member.key()));
            QCOMPARE(keys, QStringList({"icon", "name", "short_name", "id", "color"}));
        }
        QCOMPARE(listed, QStringList({"physics", "chemistry", "maths", "biology"}));
        QStringList inContent;
        for (const auto &member : content.at("cbse").at("english").at("11_science").at("subjects").as_object())
            inContent << QString::fromStdString(std::string(member.key()));
        QCOMPARE(inContent, listed);
    }

    // Every item of every class file and search file opens a file where the program looks for
    // it, every picture the screens show exists, and every practice topic has its questions.
    void everyLinkResolves()
    {
        // The case-sensitive match keeps classes.txt out; it lists classes, not items, and would
        // otherwise fit the pattern.
        for (const auto &file : QDir(path("offlinetab")).entryList({"Class*.txt"}, QDir::Files | QDir::CaseSensitive)) {
            if (file.endsWith("questions.txt"))
                continue;
            const auto json = data(file);
            for (const auto &board : json) {
                for (const auto &byLanguage : board.value().as_object()) {
                    const QString language = QString::fromStdString(std::string(byLanguage.key()));
                    // Cuts the class id out of the file name. "Class6english.txt" loses its first
                    // five characters and is cut before "english", giving "6";
                    // "Class11_science_search.txt" is cut before "_search", giving "11_science".
                    const QString classId = file.mid(5).section(file.endsWith("_search.txt") ? "_search" : language, 0, 0);
                    const auto bank = data(QStringLiteral("Class") + classId
                                           + (language == "hindi" ? "Hindi_questions" : "questions") + ".txt");
                    // Search files list items directly under a category, without chapters, so
                    // these go straight to checkItem(). The continue is needed because the
                    // language's value is an array here, and the steps below expect an object.
                    if (file.endsWith("_search.txt")) {
                        for (const auto &part : byLanguage.value().as_array())
                            for (const auto &entry : part.as_object())
                                for (const auto &category : entry.value().as_object())
                                    for (const auto &item : category.value().as_array())
                                        checkItem(item.as_object(), QString::fromStdString(std::string(category.key())),
                                                  language, bank);
                        continue;
                    }
                    const auto &cls = byLanguage.value().as_object().begin()->value();
                    for (const auto &subject : cls.at("subjects").as_object()) {
                        QVERIFY(exists("Subject_Icons/" + QString::fromStdString(std::string(subject.key())) + ".png"));
                        for (const auto &category : subject.value().as_object())
                            checkChapters(category.value().as_array(), QString::fromStdString(std::string(category.key())),
                                          language, bank);
                    }
                    // The nesting is the other way round from "subjects": the category is outside
                    // and the subject inside, so the category passed on comes from the outer loop.
                    for (const auto &category : cls.at("extra_content").as_object())
                        for (const auto &subject : category.value().as_object())
                            checkChapters(subject.value().as_array(), QString::fromStdString(std::string(category.key())),
                                          language, bank);
                    if (QTest::currentTestFailed())
                        return;
                }
            }
        }
        // Subject tiles and shelf pictures named in the subject lists.
        for (const auto &board : data("allsubjects.txt"))
            for (const auto &language : board.value().as_object())
                for (const auto &category : language.value().as_object())
                    for (const auto &cls : category.value().as_object())
                        for (const auto &subject : cls.value().as_array())
                            QVERIFY2(exists(s(subject.at("icon"))), qPrintable(s(subject.at("icon"))));
        QVERIFY(!QDir(path("config")).entryList({"*.png", "*.jpg"}).isEmpty());
    }

    // Question and option pictures are found in one of the three picture folders; the correct
    // answer is stored under "A" and is one of the four options.
    void questionBanksAreComplete()
    {
        // Counts the pictures looked up, so that banks naming no picture at all cannot pass as if
        // pictures had been checked.
        int pictures = 0;
        const auto found = [&](const QString &file) {
            ++pictures;
            for (const char *folder : {"AssessmentImages_english", "AssessmentImages_hindi", "AssessmentImages_extra"})
                if (exists(QString::fromLatin1(folder) + '/' + file))
                    return true;
            return false;
        };
        for (const auto &file : QDir(path("offlinetab")).entryList({"Class*questions.txt"}, QDir::Files | QDir::CaseSensitive)) {
            for (const auto &topic : data(file)) {
                for (const auto &level : topic.value().as_array()) {
                    QVERIFY(!level.as_array().empty());
                    for (const auto &entry : level.as_array()) {
                        const auto &q = entry.as_object().begin()->value().as_object();
                        QStringList keys;
                        for (const auto &member : q)
                            keys << QString::fromStdString(std::string(member.key()));
                        // The comparison covers the order as well as the names, so an added,
                        // missing or moved key fails.
                        QCOMPARE(keys, QStringList({"q", "questionImage", "A", "B", "C", "D", "correct_feedback",
                                                    "feedbackImage"}));
                        // An empty text means that the question has no picture in that place.
                        // Options differ: their type says whether the value names a picture.
                        for (const char *key : {"questionImage", "feedbackImage"})
                            if (!s(q.at(key)).isEmpty())
                                QVERIFY2(found(s(q.at(key))), qPrintable(s(q.at(key))));
                        for (const char *key : {"A", "B", "C", "D"})
                            if (s(q.at(key).at("type")) == "image")
                                QVERIFY2(found(s(q.at(key).at("value"))), qPrintable(s(q.at(key).at("value"))));
                    }
                }
            }
        }
        QVERIFY(pictures > 0);
    }

    // The players get what they can play: H.264 video with AAC sound of a few seconds, AAC audio
    // books of 10 to 20 seconds, PDF documents of several pages.
    void mediaIsPlayable()
    {
        QDirIterator it(m_root, {"*.mp4", "*.m4a"}, QDir::Files, QDirIterator::Subdirectories);
        int videos = 0, audio = 0;
        while (it.hasNext()) {
            const QString file = it.next();
            QByteArray probe;
            // ffprobe is found through the search path. "-v error" keeps its banner out of the
            // output, which matters because run() merges the error channel into the text that is
            // parsed as JSON.
            QCOMPARE(run("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,width,height:format=duration",
                                     "-of", "json", file}, &probe), 0);
            const auto info = Json::parseObject(probe);
            QStringList codecs;
            for (const auto &stream : info.at("streams").as_array())
                codecs << s(stream.at("codec_name"));
            const double seconds = s(info.at("format").at("duration")).toDouble();
            if (file.endsWith(".mp4")) {
                // The order matters too: the picture stream comes first, which lets the size be
                // read from stream 0. A third stream would fail.
                QCOMPARE(codecs, QStringList({"h264", "aac"}));
                QCOMPARE(info.at("streams").at(0).at("width").as_int64(), qint64(640));
                QCOMPARE(info.at("streams").at(0).at("height").as_int64(), qint64(360));
                QVERIFY2(seconds >= 5 && seconds <= 8.5, qPrintable(file));
                ++videos;
            } else {
                QCOMPARE(codecs, QStringList({"aac"}));
                QVERIFY2(seconds >= 10 && seconds <= 20.5, qPrintable(file));
                ++audio;
            }
        }
        QVERIFY(videos > 0 && audio > 0);
        for (const auto &file : QDir(path("books")).entryInfoList({"*.pdf"})) {
            QPdfDocument pdf;
            QCOMPARE(pdf.load(file.filePath()), QPdfDocument::Error::None);
            QVERIFY2(pdf.pageCount() >= 4, qPrintable(file.fileName()));
        }
    }

    // A second run into the same folder replaces the generator's own drive and gives the same
    // drive again, media included, byte for byte.
    void runsAreIdentical()
    {
        // Maps each file's path within the drive to its SHA-256 digest, so two runs can be
        // compared without keeping the media in memory. A file that cannot be opened is left out
        // and shows up as a missing key if the other run has it.
        const auto snapshot = [this] {
            QMap<QString, QByteArray> files;
            QDirIterator it(m_root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (file.open(QIODevice::ReadOnly))
                    files[QDir(m_root).relativeFilePath(file.fileName())] =
                        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
            }
            return files;
        };
        const auto first = snapshot();
        QCOMPARE(run(tool("velmora-demo"), {m_out.path()}), 0);
        const auto second = snapshot();
        // QMap returns its keys sorted, so the lists compare directly, whatever order the folders
        // were walked in. Once they are equal, value() below finds each key, and a difference can
        // only lie in the content.
        QCOMPARE(second.keys(), first.keys());
        QStringList differing;
        for (auto it = first.cbegin(); it != first.cend(); ++it)
            if (second.value(it.key()) != it.value())
                differing << it.key();
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(", ")));
    }

    // A content drive the generator did not write is never replaced.
    void refusesSomeoneElsesDrive()
    {
        QTemporaryDir out;
        const QString marker = out.path() + "/.Tarsel_content/offlinetab/Tarsel.txt";
        QDir().mkpath(QFileInfo(marker).absolutePath());
        QFile file(marker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a publisher's drive");
        file.close();
        QByteArray output;
        // A tool that could not be started gives -1 and would satisfy this line as well. The next
        // line therefore asks for the words of the refusal, which are absent then because output
        // stays empty.
        QVERIFY(run(tool("velmora-demo"), {out.path()}, &output) != 0);
        QVERIFY2(output.contains("did not write"), output.constData());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("a publisher's drive"));
    }

    // The encrypted drive passes the publisher's own check.
    void publishedDrivePassesTheCheck()
    {
#ifdef VELMORA_HAVE_PUBLISH
        QTemporaryDir drive;
        const QString config = QStringLiteral(VELMORA_DEBUG_CONFIG);
        QByteArray output;
        // The shared drive is only the input here; the encrypted one goes to a folder of its own,
        // and that folder is what the check reads.
        QVERIFY2(run(tool("velmora-publish"), {"encrypt", m_root, drive.path(), "--config", config}, &output) == 0,
                 output.constData());
        const int status = run(tool("velmora-publish"), {"check", drive.path(), "--config", config}, &output);
        QVERIFY2(status == 0 && output.contains("no problem found"), output.constData());
#else
        QSKIP("velmora-publish is not part of this build yet");
#endif
    }
};

QTEST_MAIN(TestDemo)
#include "tst_demo.moc"
