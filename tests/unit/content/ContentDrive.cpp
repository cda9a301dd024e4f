/*
 * Builds encrypted or plain content drives for tests and puts the program into a state to read
 * them. Files are first collected in a plain folder with add, then publish turns that folder into
 * a drive. A test then calls installCipher, which must use the same encryption choice as the
 * drive, before it loads content.
 */
#include "ContentDrive.h"

#include "config/ConfigReader.h"
#include "services/database/Database.h"
#include "services/decryption/DecryptionService.h"
#include "services/manager/ContentMgr.h"
#include "services/manager/PathMgr.h"
#include "support/TestSupport.h"
#include "texts/Bilingual.h"
#include "util/BlockingWait.h"

#include <QDir>
#include <QTest>

ContentDrive::ContentDrive(const TestSupport::Sandbox &sandbox, bool encrypted)
    : m_base(sandbox.dir()), m_plain(sandbox.path(QStringLiteral("plain"))), m_secrets{kPass, kIv, encrypted}
{
    add(QStringLiteral("offlinetab/Tarsel.txt"), "marker");
}

ContentDrive &ContentDrive::add(const QString &relative, const QByteArray &content)
{
    const QString path = QDir(m_plain).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        qFatal("Cannot write %s", qPrintable(path));
    return *this;
}

QString ContentDrive::publish()
{
    // Counting up first makes the first folder "drive1", a name tests may rely on, and a second
    // publish gets its own folder.
    const QString drive = QDir(m_base).filePath(QStringLiteral("drive%1").arg(++m_published));
    Publish::encryptDrive(m_plain, drive, m_secrets);
    return drive;
}

void ContentDrive::installCipher(bool encrypted)
{
    Config config;
    config.decpass = kPass;
    config.initvector = kIv;
    config.isEncrypted = encrypted;
    ConfigReader::setConfigForTesting(config);
    blockingWait(DecryptionService::loadService());
}

void resetContentState()
{
    ContentMgr::resetForTesting();
    PathMgr::resetForTesting();
    DecryptionService::resetForTesting();
    Bilingual::resetForTesting();
    Database::resetForTesting();
}
