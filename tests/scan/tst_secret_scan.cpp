#include "SecretScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {

QString buildDir() { return qEnvironmentVariable("VELMORA_BUILD_DIR"); }

// The credentials in the program's configuration files: every text value whose name says it is
// a pass phrase, a key, a token, a secret, an authorization or an id of a credential.
QList<std::pair<QString, QString>> configuredSecrets()
{
    static const QRegularExpression secretName(QStringLiteral("pass|key|token|secret|authori[sz]ation|initvector|widget"),
                                               QRegularExpression::CaseInsensitiveOption);
    QList<std::pair<QString, QString>> secrets;
    const QDir folder(qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/configuration"));
    for (const QFileInfo &info : folder.entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
        for (auto it = config.begin(); it != config.end(); ++it) {
            if (it.value().isString() && secretName.match(it.key()).hasMatch())
                secrets.append({QStringLiteral("configured %1 (%2)").arg(it.key(), info.fileName()), it.value().toString()});
        }
    }
    return secrets;
}

// What the stand-ins issued and were configured with in this run: "<kind>\t<secret>" lines.
QList<std::pair<QString, QString>> issuedSecrets()
{
    QList<std::pair<QString, QString>> secrets;
    QFile file(qEnvironmentVariable("VELMORA_ISSUED_SECRETS"));
    if (!file.open(QIODevice::ReadOnly))
        return secrets;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0)
            secrets.append({QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1))});
    }
    return secrets;
}

// Every log and artifact the run left in the build tree: ctest's record of every test's output,
// the artifacts folder, and any log file.
QStringList leftBehind()
{
    const QString build = buildDir();
    const QString issued = QFileInfo(qEnvironmentVariable("VELMORA_ISSUED_SECRETS")).absoluteFilePath();
    QSet<QString> files;
    for (const QFileInfo &info : QDir(build + QStringLiteral("/Testing/Temporary"))
                                     .entryInfoList({QStringLiteral("LastTest*.log")}, QDir::Files))
        files.insert(info.absoluteFilePath());
    for (QDirIterator it(build + QStringLiteral("/tests/artifacts"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        files.insert(QFileInfo(it.next()).absoluteFilePath());
    for (QDirIterator it(build, {QStringLiteral("*.log")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        files.insert(QFileInfo(it.next()).absoluteFilePath());
    files.remove(issued);
    QStringList sorted = files.values();
    sorted.sort();
    return sorted;
}

// The test whose output holds the offset, in ctest's record of a run ("<n>/<m> Test: <name>").
QString testAt(const QByteArray &log, qsizetype offset)
{
    const qsizetype at = log.lastIndexOf(" Test: ", offset);
    if (at < 0)
        return {};
    const qsizetype end = log.indexOf('\n', at);
    return QString::fromUtf8(log.mid(at + 7, end - at - 7)).trimmed();
}

} // namespace

class TestSecretScan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The scan itself: a secret is found in each of its forms, a code only where it stands as
    // a value.
    void scanFindsEveryForm_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("found"); // the kind reported, empty for nothing
        const QString secret = QStringLiteral("p@ss wörd/+\"q");
        QTest::newRow("plain") << "token=" + secret.toUtf8() + "&x" << "key";
        QTest::newRow("percent-encoded") << "GET /x?token=" + SecretScan::percentEncoded(secret) << "key (percent-encoded)";
        QTest::newRow("JSON-escaped") << "{\"token\":\"" + SecretScan::jsonEscaped(secret) + "\"}" << "key (JSON-escaped)";
        QTest::newRow("code as a JSON value") << QByteArray("{\"otp\": \"482913\"}") << "code";
        QTest::newRow("code after =") << QByteArray("verify?otp=482913&id=1") << "code";
        QTest::newRow("code percent-encoded") << QByteArray("body otp%3D482913") << "code";
        QTest::newRow("code inside a timestamp") << QByteArray("at 1734482913000 ms") << "";
        QTest::newRow("neither") << QByteArray("p@ss w and otp: 48291") << "";
    }
    void scanFindsEveryForm()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, found);
        SecretScan scan;
        scan.addSecret(QStringLiteral("key"), QStringLiteral("p@ss wörd/+\"q"));
        scan.addCode(QStringLiteral("code"), QStringLiteral("482913"));
        const auto findings = scan.scan("before " + text + " after");
        QCOMPARE(findings.size(), found.isEmpty() ? 0 : 1);
        if (!found.isEmpty())
            QCOMPARE(findings.first().kind, found);
    }

    // No configured credential, issued token or one-time password appears in anything the test
    // run left in the build tree.
    void noSecretInTheRunsLogsAndArtifacts()
    {
        SecretScan scan;
        for (const auto &[kind, secret] : configuredSecrets())
            scan.addSecret(kind, secret);
        QVERIFY2(scan.secretCount() > 0, "no credential found in the configuration files");
        for (const auto &[kind, secret] : issuedSecrets()) {
            if (kind == QLatin1String("one-time password"))
                scan.addCode(kind, secret);
            else
                scan.addSecret(kind, secret);
        }
        const QStringList files = leftBehind();
        if (files.isEmpty())
            QSKIP("No logs or artifacts to scan: this runs after the other tests (scripts/test)");
        qInfo("%lld secrets and %lld one-time passwords, %lld files", qlonglong(scan.secretCount()),
              qlonglong(scan.codeCount()), qlonglong(files.size()));

        QStringList leaks;
        for (const QString &path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            for (const auto &finding : scan.scan(bytes)) {
                const QString test = testAt(bytes, finding.offset);
                leaks << QStringLiteral("%1 at byte %2%3: %4")
                             .arg(QDir(buildDir()).relativeFilePath(path))
                             .arg(finding.offset)
                             .arg(test.isEmpty() ? QString() : QStringLiteral(" (output of %1)").arg(test), finding.kind);
            }
        }
        QVERIFY2(leaks.isEmpty(), qPrintable(QStringLiteral("%1 secrets found:\n").arg(leaks.size()) + leaks.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestSecretScan)
#include "tst_secret_scan.moc"
