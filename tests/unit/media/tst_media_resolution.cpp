#include "StandinSet.h"

#include "config/ConfigReader.h"
#include "config/InstallationSettings.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "services/media/MediaService.h"
#include "services/media/VideoQuality.h"
#include "support/TestSupport.h"
#include "texts/Bilingual.h"
#include "util/Failure.h"
#include "util/Json.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <boost/json.hpp>

using TestSupport::Sandbox;

namespace {

// A content folder in the sandbox with the given files below its content root; the pupil
// speaks `language`.
QString driveWith(Sandbox &sandbox, const QStringList &files, const QString &language = QStringLiteral("english"))
{
    // The bytes don't matter, since lookups are judged by where a file lies; the tests play
    // nothing.
    for (const QString &file : files)
        sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/") + file, "media");
    // The stored path is the drive folder, one level above the content root returned here, because
    // MediaService appends ".Tarsel_content" itself. Storing the content root would make lookups
    // search one level too deep.
    Database::updateAppData(Database::appData().copyWith({.offlineContentPath = sandbox.path(QStringLiteral("drive"))}));
    // The language reaches getMediaFolder only through the current user, as its arguments are just
    // the category and the link.
    User user;
    user.id = QStringLiteral("u1");
    user.language = language;
    UserMgr::replaceUser(user);
    return sandbox.path(QStringLiteral("drive/.Tarsel_content"));
}

// The online link is the same for every item, so a test can tell a fallback from a local hit by
// comparing with this one address. The offline link is relative to a media folder such as
// "audiobooks", not to the content root.
Content itemWithLink(const QString &link)
{
    Content content;
    content.id = QStringLiteral("c1");
    content.offlineLink = link;
    content.onlineLink = QStringLiteral("https://media.example/c1.mp3");
    return content;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in "_data" supplies the rows for the
// slot named before that suffix. QFETCH finds a column by its name and type, so a change to
// addColumn must be made in the matching QFETCH too.
class TestMediaResolution : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mediaFolder_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("folder"); // "!" for the file_not_found failure
        const QString link = QStringLiteral("m6/a.mp4");
        QTest::newRow("english prefers multimediaE") << "english" << "video_lessons" << QStringList{"multimedia/m6/a.mp4", "multimediaE/m6/a.mp4"} << "multimediaE";
        QTest::newRow("hindi prefers multimedia") << "hindi" << "video_lessons" << QStringList{"multimedia/m6/a.mp4", "multimediaE/m6/a.mp4"} << "multimedia";
        // The same file lies in both folders, so the result shows the preference alone: "English"
        // with a capital is not "english" and gets the order used for other languages.
        QTest::newRow("language compared exactly") << "English" << "diksha" << QStringList{"multimedia/m6/a.mp4", "multimediaE/m6/a.mp4"} << "multimedia";
        QTest::newRow("multimediaEE tried last") << "hindi" << "diksha" << QStringList{"multimediaEE/m6/a.mp4"} << "multimediaEE";
        // The file exists but under "videos", where video lessons are not looked up, so the lookup
        // still fails.
        QTest::newRow("video lesson missing fails") << "english" << "video_lessons" << QStringList{"videos/m6/a.mp4"} << "!";
        QTest::newRow("audio book") << "english" << "audio_books" << QStringList{"audiobooks/m6/a.mp4"} << "audiobooks";
        QTest::newRow("audio book missing is empty") << "english" << "audio_books" << QStringList{} << "";
        QTest::newRow("other category in videos") << "english" << "experiments" << QStringList{"videos/m6/a.mp4"} << "videos";
        QTest::newRow("other category missing is empty") << "english" << "experiments" << QStringList{"multimedia/m6/a.mp4"} << "";
    }
    void mediaFolder()
    {
        QFETCH(QString, language);
        QFETCH(QString, category);
        QFETCH(QStringList, files);
        QFETCH(QString, folder);
        Sandbox sandbox;
        driveWith(sandbox, files, language);
        if (folder == QLatin1String("!")) {
            try {
                MediaService::getMediaFolder(category, QStringLiteral("m6/a.mp4"));
                // QFAIL records the failure and returns from the test function; it throws no
                // Failure that the catch below could mistake for the expected one.
                QFAIL("no failure");
            } catch (const Failure &failure) {
                QCOMPARE(failure.text(), Bilingual::fileNotFound());
            }
        } else {
            // QCOMPARE treats a null and an empty QString as equal, so rows expecting "" accept
            // either.
            QCOMPARE(MediaService::getMediaFolder(category, QStringLiteral("m6/a.mp4")), folder);
        }
    }

    // No files are created: the root is built from the configured path as text, whether or not
    // that folder exists.
    void contentRootIgnoresOneTrailingSeparator()
    {
        Sandbox sandbox;
        Database::updateAppData(Database::appData().copyWith({.offlineContentPath = QStringLiteral("/media/usb/")}));
        QCOMPARE(MediaService::contentRoot(), QStringLiteral("/media/usb/.Tarsel_content"));
        Database::updateAppData(Database::appData().copyWith({.offlineContentPath = QStringLiteral("/media/usb")}));
        QCOMPARE(MediaService::contentRoot(), QStringLiteral("/media/usb/.Tarsel_content"));
    }

    // The file name holds a space and a "#" on purpose. Unencoded, the "#" would start the URL's
    // fragment and cut the path off at "a b"; encoded, the name becomes "a%20b%231.mp4" while the
    // slashes stay as they are.
    void localAddressesAreEncodedAndCarryTheItem()
    {
        Sandbox sandbox;
        driveWith(sandbox, {QStringLiteral("multimediaE/m6/a b#1.mp4")});
        const Content content = itemWithLink(QStringLiteral("m6/a b#1.mp4"));
        const auto media = TestSupport::wait(MediaService::getMedia(MediaService::getMediaFolder(QStringLiteral("video_lessons"), content.offlineLink), content));
        QVERIFY(media);
        QVERIFY(MediaService::localServiceAddress().startsWith(QLatin1String("http://127.0.0.1:5757/")));
        QCOMPARE(media->resource, MediaService::localServiceAddress() + QStringLiteral("multimediaE/m6/a%20b%231.mp4"));
        // The extras must give back an equal Content, so whoever receives the media item can
        // recover the whole item from it.
        QCOMPARE(Content::fromJSON(*media->extras), content);
        // An empty folder is what getMediaFolder returns for a missing file, so getMedia has to
        // answer it with no item.
        QVERIFY(!TestSupport::wait(MediaService::getMedia(QString(), content)));
    }

    // A link from content data never leads out of the content root: not by its words, not
    // through a symbolic link on the drive.
    void linksLeavingTheContentRoot_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("parent segments") << "../../outside.mp4";
        QTest::newRow("absolute") << "OUTSIDE"; // replaced by the absolute path below
        QTest::newRow("symbolic link out of the drive") << "escape.mp4";
    }
    void linksLeavingTheContentRoot()
    {
        QFETCH(QString, link);
        Sandbox sandbox;
        const QString outside = sandbox.writeFile(QStringLiteral("outside.mp4"), "secret");
        const QString root = driveWith(sandbox, {QStringLiteral("simulation/ok.html")});
        // The symbolic link is placed in each folder the calls below search, so a refusal there
        // can't be put down to an absent entry. mkpath also succeeds for "simulation", which
        // already exists.
        for (const QString &folder : {QStringLiteral("videos"), QStringLiteral("multimedia"), QStringLiteral("audiobooks"), QStringLiteral("simulation")}) {
            QDir().mkpath(root + u'/' + folder);
            QFile::link(outside, root + u'/' + folder + QStringLiteral("/escape.mp4"));
        }
        // The rows are filled in before the sandbox of this run exists, so the absolute path is
        // known only here.
        if (link == QLatin1String("OUTSIDE"))
            link = outside;
        // A refused link behaves like a missing file in each lookup: video lessons throw, other
        // categories and HTML pages give an empty string, and audio falls back to the online link.
        QVERIFY_THROWS_EXCEPTION(Failure, MediaService::getMediaFolder(QStringLiteral("video_lessons"), link));
        QCOMPARE(MediaService::getMediaFolder(QStringLiteral("experiments"), link), QString());
        QCOMPARE(TestSupport::wait(MediaService::getHTMLFileSource(link)), QString());
        const auto audio = TestSupport::wait(MediaService::getAudioMedia(itemWithLink(link)));
        QCOMPARE(audio->resource, QStringLiteral("https://media.example/c1.mp3"));
        // A local service address names no file on its own: a link that says it leaves gets none,
        // and velmora-media refuses a symbolic link out of the root (tests/unit/serving).
        if (link != QLatin1String("escape.mp4"))
            QVERIFY(!TestSupport::wait(MediaService::getMedia(QStringLiteral("videos"), itemWithLink(link))));
        // The same folders serve a file that is really there.
        QVERIFY(TestSupport::wait(MediaService::getHTMLFileSource(QStringLiteral("ok.html"))).startsWith(QLatin1String("file:///")));
    }

    // Audio has an online link to fall back on when the file is missing; an HTML page has none and
    // yields an empty string.
    void localFilesBeforeOnlineLinks()
    {
        Sandbox sandbox;
        const QString root = driveWith(sandbox, {QStringLiteral("audiobooks/story.mp3"), QStringLiteral("simulation/p/pendulum.html")});
        QCOMPARE(TestSupport::wait(MediaService::getAudioMedia(itemWithLink(QStringLiteral("story.mp3"))))->resource,
                 QUrl::fromLocalFile(root + QStringLiteral("/audiobooks/story.mp3")).toString());
        QCOMPARE(TestSupport::wait(MediaService::getAudioMedia(itemWithLink(QStringLiteral("none.mp3"))))->resource,
                 QStringLiteral("https://media.example/c1.mp3"));
        QCOMPARE(TestSupport::wait(MediaService::getHTMLFileSource(QStringLiteral("p/pendulum.html"))),
                 QUrl::fromLocalFile(root + QStringLiteral("/simulation/p/pendulum.html")).toString());
        QCOMPARE(TestSupport::wait(MediaService::getHTMLFileSource(QStringLiteral("p/none.html"))), QString());
    }

    // Online links against the video host stand-in: the last rendition with a size wins; none
    // with a size gives an empty, unplayable item; ".mp4" addresses are taken as they are.
    void onlineMedia_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("sizes"); // the renditions' sizes, "" for the host's own list
        QTest::addColumn<QString>("resource"); // "!" + message for a failure
        QTest::newRow("last rendition with a size") << "https://vimeo.com/v42" << "0 10 20 0" << "r2";
        QTest::newRow("every size 0") << "https://vimeo.com/v42" << "0 0" << "";
        QTest::newRow("unknown video") << "https://vimeo.com/v404" << "" << "!";
        // The query after ".mp4" shows that such an address is recognised even when it doesn't end
        // in ".mp4", and that the query is kept.
        QTest::newRow("mp4 address") << "https://cdn.example/a.mp4?x=1" << "" << "https://cdn.example/a.mp4?x=1";
        QTest::newRow("neither") << "https://youtube.example/watch?v=1" << "" << "!unplayable";
    }
    void onlineMedia()
    {
        QFETCH(QString, link);
        QFETCH(QString, sizes);
        QFETCH(QString, resource);
        Sandbox sandbox;
        Standins::StandinOptions options;
        options.driveFolder = Standins::fixtureDrive();
        options.videoAccessToken = QStringLiteral("video-token");
        Standins::StandinSet standins(options);
        QVERIFY(standins.start(Standins::StandinKind::video));
        // This source file stands in for the video, as only addresses are compared and an existing
        // path is enough.
        standins.video().addVideo(QStringLiteral("v42"), QFINDTESTDATA("tst_media_resolution.cpp"));
        boost::json::array renditions;
        int index = 0;
        // The index also advances for renditions of size 0, so a name gives the position in the
        // list: "0 10 20 0" makes r0 to r3, and r2 is the last with a size.
        for (const QString &size : sizes.split(u' ', Qt::SkipEmptyParts))
            renditions.push_back(boost::json::object{{"link", QStringLiteral("r%1").arg(index++).toStdString()}, {"size", size.toInt()}});
        standins.video().setRenditions(QStringLiteral("v42"), renditions);
        sandbox.useAssetFolderWithConfig({});
        sandbox.writeFile(QStringLiteral("assetroot/configuration/installation.json"),
                          QStringLiteral(R"({"vimeo_api_base_url": "%1"})").arg(standins.video().baseUrl()).toUtf8());
        InstallationSettings::resetForTesting();
        Config config;
        config.personalAccessTokenVimeo = QStringLiteral("video-token");
        ConfigReader::setConfigForTesting(config);

        // A row that expects a failure needs no check of its own for a call that succeeds: the
        // resource would then be compared with the "!" text and differ. A bare "!" accepts any
        // failure, while "!unplayable" also fixes its message.
        try {
            const MediaItem media = TestSupport::wait(MediaService::getOnlineMedia(link));
            QCOMPARE(media.resource, resource);
            QCOMPARE(media.isPlayable(), !resource.isEmpty());
            // Online items carry no extras, unlike local ones, which hold the content item.
            QVERIFY(!media.extras);
        } catch (const std::exception &e) {
            QVERIFY2(resource.startsWith(u'!'), e.what());
            if (resource == QLatin1String("!unplayable"))
                QCOMPARE(failureText(e), MediaService::kUnplayable);
        }
        // Exactly one request is expected for the unknown video as well, so a failed lookup must
        // not be repeated. The header shows that the token from the config is sent.
        if (link.contains(QLatin1String("vimeo"))) {
            const auto requests = standins.video().requests();
            QCOMPARE(requests.size(), 1);
            QCOMPARE(requests.first().header("Authorization"), QByteArray("Bearer video-token"));
        }
        InstallationSettings::resetForTesting();
    }

    void videoQualityReadsKeysAsTheyAre_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("fps");
        QTest::addColumn<QString>("back"); // toJson of the reading
        // Fractions are cut off, not rounded: 29.97 becomes 29.
        QTest::newRow("whole") << R"({"type":"video/mp4","codec":"H264","width":640,"height":360,"link_expiration_time":"t","link":"l","created_time":"c","fps":29.97,"size":5,"md5":"m","rendition":"360p"})"
                               << qint64(29)
                               << R"({"type":"video/mp4","codec":"H264","width":640,"height":360,"link_expiration_time":"t","link":"l","created_time":"c","fps":29,"size":5,"md5":"m","rendition":"360p"})";
        // Absent texts read as "" and absent numbers as 0, except fps, which defaults to 24. An
        // absent md5 is left out when writing instead of appearing as an empty text.
        QTest::newRow("fps absent, no md5") << R"({"link":"l","size":5})" << qint64(24)
                                            << R"({"type":"","codec":"","width":0,"height":0,"link_expiration_time":"","link":"l","created_time":"","fps":24,"size":5,"rendition":""})";
        QTest::newRow("fps not a number") << R"({"fps":"fast"})" << qint64(24) << "";
        QTest::newRow("fps as text") << R"({"fps":"25.9"})" << qint64(25) << "";
        // Numbers no whole number can hold read as absent, not as whatever the conversion gives.
        QTest::newRow("numbers beyond whole numbers") << R"({"width":1e400,"height":-1e300,"size":1e19,"fps":1e300})"
                                                      << qint64(24)
                                                      << R"({"type":"","codec":"","width":0,"height":0,"link_expiration_time":"","link":"","created_time":"","fps":24,"size":0,"rendition":""})";
    }
    void videoQualityReadsKeysAsTheyAre()
    {
        QFETCH(QString, json);
        QFETCH(qint64, fps);
        QFETCH(QString, back);
        const VideoQuality quality = VideoQuality::fromJson(Json::parseObject(json));
        QCOMPARE(quality.fps, fps);
        // An empty expectation means the row checks fps alone. Otherwise the written JSON is
        // compared as text, so the order of the keys counts.
        if (!back.isEmpty())
            QCOMPARE(quality.toJson(), back);
    }
};

// The guiless main supplies a QCoreApplication, so the tests need no display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMediaResolution)
#include "tst_media_resolution.moc"
