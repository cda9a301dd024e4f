/*
 * Sets up the content folder, the signed-in pupil and the lessons that player tests work with, and
 * reads back the usage records they leave. A test calls one of the two drive functions first: both
 * point the app data at a folder inside the sandbox and then sign in the same pupil. The lessons
 * are plain values that name files by pattern, so whether one can be opened depends on the drive
 * chosen.
 */
#include "PlayerFixture.h"

#include "config/InstallationSettings.h"
#include "models/LocalReport.h"
#include "models/User.h"
#include "services/database/Boxes.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace PlayerFixture {

namespace {

void signIn()
{
    User user;
    user.id = QStringLiteral("u1");
    user.fullName = QStringLiteral("Asha Rao");
    user.boardID = QStringLiteral("cbse");
    user.classID = QStringLiteral("7");
    user.language = QStringLiteral("english");
    UserMgr::replaceUser(user);
}

// Changes the content path alone; copyWith carries over the rest of the app data.
void useDrive(const QString &folder)
{
    Database::updateAppData(Database::appData().copyWith({.offlineContentPath = folder}));
}

bool copyTree(const QString &from, const QString &to)
{
    // The hidden filter matters because the content root's name starts with a dot, and without it
    // the iterator would not enter that folder. Files alone are listed, so empty folders are not
    // reproduced.
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite, so an existing target counts as a failure; files copied
        // before it stay in place.
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

QString toolsDir() { return qEnvironmentVariable("VELMORA_TOOLS_DIR"); }

} // namespace

void emptyDrive(TestSupport::Sandbox &sandbox)
{
    QDir().mkpath(sandbox.path(QStringLiteral("drive/.Tarsel_content")));
    useDrive(sandbox.path(QStringLiteral("drive")));
    signIn();
}

QString demoDriveCopy(TestSupport::Sandbox &sandbox)
{
    const QString demo = QDir(toolsDir()).filePath(QStringLiteral("demo-content"));
    const QString copy = sandbox.path(QStringLiteral("drive"));
    // The copy runs in the condition, so a missing demo drive and a failed copy both give an empty
    // result before any settings change.
    if (!QFileInfo::exists(demo + QStringLiteral("/.Tarsel_content")) || !copyTree(demo, copy))
        return {};
    // The service reads its media key from the configuration beside it, as in an installation.
    sandbox.useAssetFolderWithConfig(QByteArray());
    sandbox.writeFile(QStringLiteral("assetroot/configuration/installation.json"),
                      QStringLiteral("{\"media_service_command\": \"%1\"}").arg(QDir(toolsDir()).filePath(QStringLiteral("velmora-media"))).toUtf8());
    // Done after the file is written, so that settings read earlier do not hide the new media
    // service command.
    InstallationSettings::resetForTesting();
    useDrive(copy);
    signIn();
    return copy + QStringLiteral("/.Tarsel_content");
}

QList<Content> lessons(int count)
{
    QList<Content> list;
    for (int i = 0; i < count; ++i) {
        Content content;
        content.id = QStringLiteral("c%1").arg(i);
        content.name = QStringLiteral("L%1").arg(i);
        // Three file names serve any count: L0, L1 and L2 get lesson_1 to lesson_3, and L3 starts
        // again at lesson_1.
        content.offlineLink = QStringLiteral("lesson_%1.mp4").arg(i % 3 + 1);
        content.topicName = QStringLiteral("Fractions");
        content.mime = CategoryMimeTypes::video;
        content.categoryID = QStringLiteral("video_lessons");
        list.append(content);
    }
    return list;
}

Subject maths() { return Subject{QStringLiteral("maths.png"), QStringLiteral("Mathematics"), QStringLiteral("MATHS"), QStringLiteral("maths"), 0xFF166B3F}; }

QList<std::pair<QString, qint64>> records()
{
    QList<LocalReport> reports = Database::getBox<LocalReport>(Boxes::contentReport).values();
    // Timestamps are stored as text, so they are compared as numbers; as text, "10" would sort
    // before "9".
    std::sort(reports.begin(), reports.end(), [](const LocalReport &a, const LocalReport &b) { return a.timestamp.toLongLong() < b.timestamp.toLongLong(); });
    QList<std::pair<QString, qint64>> list;
    for (const auto &report : reports)
        list.append({report.contentName, report.time});
    return list;
}

} // namespace PlayerFixture
