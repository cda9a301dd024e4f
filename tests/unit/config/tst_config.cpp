/*
 * Checks how a JSON record becomes a Config, what ConfigReader holds after a good, broken or
 * absent asset, and where Environment puts the local data. Qt Test calls a _data slot first and
 * then runs the slot of the same name once per row, with the columns fetched by name. The parsing
 * tests hand the bytes of fullConfig straight to Config::fromJSON. The loading tests create a
 * Sandbox, place an asset or preference in it, wait for the asynchronous load and then read the
 * process-wide result, so the input has to be in place before the load starts.
 */
#include "config/ConfigReader.h"
#include "config/Environment.h"
#include "config/InstallationSettings.h"
#include "texts/Bilingual.h"
#include "config/Preferences.h"
#include "util/ServiceLocator.h"
#include "support/TestSupport.h"
#include "util/Json.h"
#include "util/Log.h"
#include "util/constants/Constants.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

using TestSupport::Sandbox;

namespace {

// A complete standalone configuration; cases below change one key at a time.
QByteArray fullConfig(const QString &edit = {})
{
    // The base record is standalone with the board chip on, so a row that edits only the type
    // shows what the mode alone does to showBoardChip.
    QString json = QStringLiteral(
        "{"
        "  \"type\": \"standalone\","
        "  \"reports_base_url\": \"http://127.0.0.1:7001\","
        "  \"backend_base_url\": \"http://127.0.0.1:7002\","
        "  \"is_encrypted\": true,"
        "  \"decpass\": \"pass-phrase-of-test\","
        "  \"initvector\": \"0123456789abcdef\","
        "  \"authorizationToken\": \"auth-token-of-test\","
        "  \"otpWidgetId\": \"widget\","
        "  \"otpAuthToken\": \"otp-token-of-test\","
        "  \"personalAccessTokenVimeo\": \"vimeo-token-of-test\","
        "  \"showBoardChip\": true,"
        "  \"showSearch\": true,"
        "  \"zelto_base_url\": \"http://127.0.0.1:7003\""
        "}");
    // An empty edit returns the text above as written, spaces included. Any other edit goes
    // through a parse and comes back compact, without a space after the colons.
    if (!edit.isEmpty()) {
        // "key=>raw JSON" replaces the value; "key=>" drops the key.
        const auto parts = edit.split(QStringLiteral("=>"));
        // A non-empty edit must contain "=>", because parts[1] is read without a check.
        // "showSearch=>" splits into the key and an empty part, so the key is erased; type=>""
        // leaves two quote characters in parts[1], so the key stays and holds an empty text.
        auto object = Json::parseObject(json);
        const std::string key = parts[0].toStdString();
        if (parts[1].isEmpty())
            object.erase(key);
        else
            object[key] = Json::parse(parts[1]);
        json = Json::serialize(object);
    }
    return json.toUtf8();
}

} // namespace

class TestConfig : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromJson_data()
    {
        // The mode and boardChip columns are compared only for accepted rows; rejected rows fill
        // them with 0 and false.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("boardChip");

        const int standalone = appTypeIndex(AppType::standalone);
        const int online = appTypeIndex(AppType::online);
        const int serverclient = appTypeIndex(AppType::serverclient);
        QTest::newRow("complete standalone") << QString() << true << standalone << true;
        // The base record says showBoardChip is true, yet online mode must give false.
        QTest::newRow("online") << "type=>\"online\"" << true << online << false;
        QTest::newRow("serverclient") << "type=>\"serverclient\"" << true << serverclient << true;
        // The type is matched exactly. This row and the next three show that a different case, an
        // empty text, a missing key or a value that is not a text all select standalone instead of
        // rejecting the record.
        QTest::newRow("other case is standalone") << "type=>\"Online\"" << true << standalone << true;
        QTest::newRow("empty type is standalone") << "type=>\"\"" << true << standalone << true;
        QTest::newRow("no type is standalone") << "type=>" << true << standalone << true;
        QTest::newRow("type not a text is standalone") << "type=>2" << true << standalone << true;
        // From here on the record stays standalone and one other key is dropped or mistyped.
        // Unlike a bad type, this rejects the whole record; nothing is converted, so the text
        // "true" does not pass for a boolean.
        QTest::newRow("online without board chip") << "showBoardChip=>" << false << 0 << false;
        QTest::newRow("encrypted as a text") << "is_encrypted=>\"true\"" << false << 0 << false;
        QTest::newRow("no zelto address") << "zelto_base_url=>" << false << 0 << false;
        QTest::newRow("token as a number") << "authorizationToken=>5" << false << 0 << false;
        QTest::newRow("search as null") << "showSearch=>null" << false << 0 << false;
        QTest::newRow("board chip as a text") << "showBoardChip=>\"yes\"" << false << 0 << false;
    }

    void fromJson()
    {
        QFETCH(QString, edit);
        QFETCH(bool, accepted);
        QFETCH(int, mode);
        QFETCH(bool, boardChip);
        // Rejection is signalled by an exception. A record that gets past fromJSON must belong to
        // an accepted row, and one that throws must belong to a rejected row, so both kinds of
        // wrong outcome fail the test.
        try {
            const Config config = Config::fromJSON(Json::parseObject(fullConfig(edit)));
            QVERIFY2(accepted, "the record should have been rejected");
            QCOMPARE(appTypeIndex(config.appType), mode);
            QCOMPARE(config.showBoardChip, boardChip);
            // Accepted rows edit nothing but the type, so the address has to arrive unchanged in
            // each of them.
            QCOMPARE(config.zeltoBaseUrl, QStringLiteral("http://127.0.0.1:7003"));
        } catch (const std::exception &) {
            QVERIFY2(!accepted, "the record should have been accepted");
        }
    }

    void onlineIgnoresBoardChipEntirely()
    {
        // In online mode the key is not read at all: even a wrongly typed value is accepted.
        QByteArray json = fullConfig(QStringLiteral("type=>\"online\""));
        // The pattern has no space after the colon, so it matches only because the type edit made
        // fullConfig return compact JSON. On the unedited text nothing would be replaced and the
        // junk value would never reach fromJSON.
        json.replace("\"showBoardChip\":true", "\"showBoardChip\":\"junk\"");
        const Config config = Config::fromJSON(Json::parseObject(json));
        QCOMPARE(config.showBoardChip, false);
    }

    void appTypeText()
    {
        // The leading :: is needed because this slot has the same name and hides the free function
        // inside the class.
        QCOMPARE(::appTypeText(AppType::serverclient), QStringLiteral("AppType.serverclient"));
        QCOMPARE(::appTypeText(AppType::online), QStringLiteral("AppType.online"));
        QCOMPARE(appTypeIndex(AppType::standalone), 1);
    }

    void initializeFallsBackToDefaults_data()
    {
        // The rows fail at different stages: no file, text that is not JSON, JSON that is not an
        // object, and an object that fromJSON rejects. All must end in the same defaults, and
        // initialize itself must not fail.
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("no asset") << QByteArray();
        QTest::newRow("malformed") << QByteArray("{\"type\": \"online\",");
        QTest::newRow("top level array") << QByteArray("[1, 2]");
        QTest::newRow("wrong type") << fullConfig(QStringLiteral("is_encrypted=>\"true\""));
    }

    void initializeFallsBackToDefaults()
    {
        QFETCH(QByteArray, file);
        Sandbox sandbox;
        sandbox.useAssetFolderWithConfig(file);
        TestSupport::wait(ConfigReader::initialize());
        const Config &config = ConfigReader::config();
        // Comparing with Config{} proves only that the defaults were installed. The checks below
        // pin the defaults themselves, so a changed initial value in Config is noticed too.
        QCOMPARE(config, Config{});
        QCOMPARE(config.appType, AppType::standalone);
        QVERIFY(config.isEncrypted);
        QVERIFY(config.zeltoBaseUrl.isEmpty());
        QVERIFY(!config.showSearch && !config.showBoardChip);
    }

    void initializeInstallsAndMasksCredentials()
    {
        Sandbox sandbox;
        sandbox.useAssetFolderWithConfig(fullConfig());
        TestSupport::wait(ConfigReader::initialize());
        QCOMPARE(ConfigReader::config().decpass, QStringLiteral("pass-phrase-of-test"));
        // After initialize, the pass phrase and the OTP token are masked wherever they occur in a
        // log text, while the words around them stay.
        QCOMPARE(DeveloperLog::redact(QStringLiteral("key pass-phrase-of-test and otp-token-of-test")),
                 QStringLiteral("key *** and ***"));
    }

    // Files saved by editors on Windows often start with a UTF-8 byte-order mark; the program's
    // JSON assets are read all the same.
    void byteOrderMarkIsAccepted_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::newRow("configuration") << "configuration/debug.json";
        QTest::newRow("installation settings") << "configuration/installation.json";
        QTest::newRow("static texts") << "assets/jsons/bilingual_hindi.json";
    }
    void byteOrderMarkIsAccepted()
    {
        QFETCH(QString, asset);
        Sandbox sandbox;
        sandbox.useAssetFolderWithConfig(QByteArray());
        // Texts read by an earlier test must not answer for the file written below; the same
        // resets at the end keep this test's texts from later ones.
        InstallationSettings::resetForTesting();
        Bilingual::resetForTesting();
        const QByteArray bom("\xEF\xBB\xBF");
        if (asset == QLatin1String("configuration/debug.json")) {
            // The type is online because a failed read would fall back to standalone, so only a
            // file that was really parsed can pass.
            sandbox.writeFile("assetroot/" + asset, bom + fullConfig(QStringLiteral("type=>\"online\"")));
            TestSupport::wait(ConfigReader::initialize());
            QCOMPARE(ConfigReader::config().appType, AppType::online);
        } else if (asset == QLatin1String("configuration/installation.json")) {
            sandbox.writeFile("assetroot/" + asset, bom + "{\"support_number\": \"1800 000\"}");
            QCOMPARE(InstallationSettings::text(QStringLiteral("support_number")), QStringLiteral("1800 000"));
        } else {
            sandbox.writeFile("assetroot/" + asset, bom + "{\"submit\": \"Jama karen\"}");
            TestSupport::wait(Bilingual::init(QStringLiteral("hindi")));
            QCOMPARE(Bilingual::submit(), QStringLiteral("Jama karen"));
        }
        InstallationSettings::resetForTesting();
        Bilingual::resetForTesting();
    }

    void localDataDirectory_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("instpath");
        QTest::newRow("no preference") << false << QString();
        QTest::newRow("empty preference") << true << QString();
        QTest::newRow("installation directory") << true << QStringLiteral("/opt/velmora-install");
    }

    void localDataDirectory()
    {
        QFETCH(bool, set);
        QFETCH(QString, instpath);
        Sandbox sandbox;
        sandbox.useAssetFolderWithConfig(QByteArray());
        // The first row leaves the key unset and the second stores an empty text; both must lead
        // to the same fallback folder.
        if (set)
            sl().get<Preferences>().setString(Preferences::kInstallationPath, instpath);
        TestSupport::wait(Environment::loadEnvironment());
        // Without an installation directory: this user's application data folder, whatever the
        // working directory is.
        const QString base = instpath.isEmpty()
                                 ? QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                                 : instpath;
        // Guards the expected value: with an empty base the comparison below would be against a
        // bare separator and "localdata". With the installation row and "/" as separator it is
        // "/opt/velmora-install/localdata".
        QVERIFY(!base.isEmpty());
        QCOMPARE(Environment::localDataDirectory(), base + Constants::sp() + QStringLiteral("localdata"));
        // The expected path above is built with Constants::sp() itself, so the separator needs
        // this check of its own.
        QCOMPARE(Constants::sp(), QString(QDir::separator()));
    }
};

// Runs the tests with a QCoreApplication and no GUI. The moc include after it is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
