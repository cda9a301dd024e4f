/*
 * Checks which text Bilingual shows: the one from the language's JSON table, the built-in default,
 * or an installation setting for the support contacts. Each test picks a language through
 * useLanguage, which loads the table, and then reads texts through the named getters or textFor.
 * Some tests plant their own table in a sandbox and point AssetBundle at it first; the others read
 * the shipped assets. The last test compares the shipped tables with Bilingual::entries().
 */
#include "ContentDrive.h"

#include "config/InstallationSettings.h"
#include "services/database/Database.h"
#include "support/TestSupport.h"
#include "util/AssetBundle.h"
#include "util/Json.h"
#include "services/manager/UserMgr.h"
#include "texts/Bilingual.h"

#include <QRegularExpression>
#include <QTest>

using TestSupport::Sandbox;

namespace {
void useLanguage(const QString &language)
{
    // The language is stored before init runs, because init is given what UserMgr::userLang()
    // returns at that moment.
    Database::updateAppData(Database::appData().copyWith({.language = language}));
    TestSupport::wait(Bilingual::init(UserMgr::userLang()));
}
} // namespace

class TestBilingual : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before each test and each data row, so no table or language carries over.
    void init() { resetContentState(); }

    void emptyLanguageKeepsDefaults()
    {
        Sandbox sandbox;
        useLanguage(QString());
        QVERIFY(Bilingual::source().empty());
        QCOMPARE(Bilingual::fileNotFound(), QStringLiteral("File not found"));
        QCOMPARE(Bilingual::language(), QStringLiteral("Language"));
        QCOMPARE(Bilingual::lang(), QString());
        QCOMPARE(Bilingual::searchEmpty(),
                 QStringLiteral("Search For anything you need! Type in a keyword to get Started. You \n can also use "
                                "filters to narrow down your search results. Try it now!"));
    }

    void languageSwitchRereadsAndFailedLoadKeepsTable()
    {
        Sandbox sandbox;
        useLanguage(QStringLiteral("hindi"));
        QCOMPARE(Bilingual::cls(), QStringLiteral("कक्षा"));
        useLanguage(QStringLiteral("english"));
        QCOMPARE(Bilingual::cls(), QStringLiteral("Class"));
        useLanguage(QStringLiteral("hindi"));
        // Hindi is loaded again first so that the kept table differs from the English one and from
        // the defaults.
        useLanguage(QStringLiteral("klingon")); // no asset: the Hindi table stays
        QCOMPARE(Bilingual::cls(), QStringLiteral("कक्षा"));
    }

    void crossedKeysAndTableOverDefaults()
    {
        Sandbox sandbox;
        const QString root = sandbox.path(QStringLiteral("assets"));
        // The doubled "assets" is intended: the first is the bundle root set below, the second
        // belongs to the asset's own path "assets/jsons/bilingual_test.json".
        sandbox.writeFile(QStringLiteral("assets/assets/jsons/bilingual_test.json"),
                          "{\"lang\": \"L-key\", \"language\": \"language-key\", \"back\": \"Zurück\", \"next\": 5}");
        AssetBundle::setRootForTesting(root);
        useLanguage(QStringLiteral("test"));
        // These two getters read each other's keys: language() takes "lang" and lang() takes
        // "language". Matching them up by name would swap the two texts.
        QCOMPARE(Bilingual::language(), QStringLiteral("L-key"));
        QCOMPARE(Bilingual::lang(), QStringLiteral("language-key"));
        QCOMPARE(Bilingual::back(), QStringLiteral("Zurück"));
        QCOMPARE(Bilingual::textFor(QStringLiteral("back")), QStringLiteral("Zurück"));
        // The table has no "cancel", so the built-in text fills the gap; a partial table does not
        // blank the remaining labels.
        QCOMPARE(Bilingual::cancel(), QStringLiteral("Cancel"));
    }

    // A screen reads texts in property bindings: a value that is not a text must not end the
    // program. The built-in text shows and the key is logged once per table.
    void valueOfTheWrongTypeGivesTheDefault_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("number") << QByteArray("5");
        QTest::newRow("object") << QByteArray("{\"en\": \"Next\"}");
        QTest::newRow("list") << QByteArray("[\"Next\"]");
        QTest::newRow("null") << QByteArray("null");
    }
    void valueOfTheWrongTypeGivesTheDefault()
    {
        QFETCH(QByteArray, value);
        Sandbox sandbox;
        sandbox.writeFile(QStringLiteral("assets/assets/jsons/bilingual_test.json"), "{\"back\": \"Zur\u00fcck\", \"next\": " + value + "}");
        AssetBundle::setRootForTesting(sandbox.path(QStringLiteral("assets")));
        useLanguage(QStringLiteral("test"));
        // The expected message must be registered before the read that logs it, and Qt Test fails
        // the test if it never appears.
        QTest::ignoreMessage(QtWarningMsg, "Static texts: the value of next is not a text; the built-in text is shown");
        QCOMPARE(Bilingual::next(), QStringLiteral("Next"));
        QCOMPARE(Bilingual::textFor(QStringLiteral("next")), QStringLiteral("Next")); // logged once only
        QCOMPARE(Bilingual::back(), QStringLiteral("Zurück"));
    }

    // The language names the table's file: like a class id it may not point into another folder.
    void languageLeavingTheTextFolderIsRefused()
    {
        Sandbox sandbox;
        // Creates the folder bilingual_x, so that "bilingual_x/../../planted.json" would resolve
        // on systems that check every part of a path. From assets/jsons it leads up to
        // assets/planted.json, the file written next.
        sandbox.writeFile(QStringLiteral("assets/assets/jsons/bilingual_x/keep"), "");
        sandbox.writeFile(QStringLiteral("assets/assets/planted.json"), "{\"next\": \"planted\"}");
        AssetBundle::setRootForTesting(sandbox.path(QStringLiteral("assets")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Static texts: .*cannot be part of a file name"));
        useLanguage(QStringLiteral("x/../../planted"));
        QCOMPARE(Bilingual::next(), QStringLiteral("Next"));
    }

    void supportContactsComeFromInstallationSettings()
    {
        Sandbox sandbox;
        // resetContentState does not cover InstallationSettings, so it is reset here.
        InstallationSettings::resetForTesting();
        useLanguage(QStringLiteral("hindi"));
        const QString email = InstallationSettings::text(QStringLiteral("contact_email"));
        // Without this, two blank texts would compare as equal and prove nothing.
        QVERIFY(!email.isEmpty());
        QCOMPARE(Bilingual::contactEmail(), email);
        QCOMPARE(Bilingual::supportNumber(), InstallationSettings::text(QStringLiteral("support_number")));
        QCOMPARE(Bilingual::textFor(QStringLiteral("contact_phone_text")),
                 InstallationSettings::text(QStringLiteral("contact_phone_text")));
    }

    // The shipped tables word every key (so no label is ever blank), except the support
    // contacts, which belong to the installation.
    void shippedTablesAreComplete_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << "english";
        QTest::newRow("hindi") << "hindi";
    }

    void shippedTablesAreComplete()
    {
        QFETCH(QString, language);
        const auto table = Json::parseObject(AssetBundle::loadString(QStringLiteral("assets/jsons/bilingual_%1.json").arg(language)));
        QStringList expected, missing;
        for (const auto &entry : Bilingual::entries()) {
            // Entries without a default text are left out of both checks; a shipped table that
            // contains such a key fails the comparison at the end.
            if (!entry.defaultText)
                continue;
            expected << QString::fromLatin1(entry.key);
            // A missing key, a value that is not a text and an empty text all count as missing.
            const auto *text = Json::stringAt(table, entry.key);
            if (!text || text->empty())
                missing << QString::fromLatin1(entry.key);
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
        // The reverse check: the table may not hold a key that entries() does not know. Both lists
        // are sorted because the order in the file does not matter.
        QStringList actual;
        for (const auto &member : table)
            actual << QString::fromUtf8(member.key().data(), qsizetype(member.key().size()));
        expected.sort();
        actual.sort();
        QCOMPARE(actual, expected);
    }
};

QTEST_GUILESS_MAIN(TestBilingual)
#include "tst_bilingual.moc"
