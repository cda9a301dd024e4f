#include "Publisher.h"

#include "config/Config.h"
#include "services/decryption/ContentCipher.h"
#include "services/decryption/MediaCipher.h"
#include "util/constants/ContentFileNames.h"
#include "util/Failure.h"
#include "util/Json.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace Publish {

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return file.readAll();
}

void writeAll(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw Failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
}

enum class Kind { data, media, copy };

Kind kindOf(const QString &relative)
{
    const auto parts = relative.split(QLatin1Char('/'));
    if (parts.size() == 2 && parts[0] == DriveFolders::kOfflineTab && parts[1].endsWith(QLatin1String(".txt"))
        && parts[1] != DriveFolders::kMarker)
        return Kind::data;
    if (parts.size() >= 2 && kMediaFolders.contains(parts[0]))
        return Kind::media;
    return Kind::copy;
}

// Every file below root as a path relative to it, sorted so runs are reproducible.
QStringList filesBelow(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext())
        files.append(base.relativeFilePath(it.next()));
    std::sort(files.begin(), files.end());
    return files;
}

// Whether `inner` is `outer` or lies below it (both canonical).
bool within(const QString &inner, const QString &outer)
{
    return inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}

// The canonical form of a path that may not exist yet: its nearest existing folder resolved
// (symbolic links and ".." included), the missing rest appended.
QString canonicalOf(const QString &path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    while (!QFileInfo::exists(existing) && existing != QDir::rootPath()) {
        missing.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).absolutePath();
    }
    QString canonical = QFileInfo(existing).canonicalFilePath();
    for (const QString &part : std::as_const(missing))
        canonical = QDir(canonical).filePath(part);
    return canonical;
}

// A new, empty folder beside the content root in the drive folder, where the drive is built
// before it takes the content root's place.
QString makeBuildingFolder(const QString &driveFolder)
{
    const QString base = QDir(driveFolder).filePath(DriveFolders::kContentRoot + QStringLiteral(".building-"))
                         + QString::number(QCoreApplication::applicationPid());
    for (int n = 0; n < 1000; ++n) {
        const QString candidate = base + u'-' + QString::number(n);
        if (!QFileInfo::exists(candidate) && QDir().mkdir(candidate))
            return candidate;
    }
    throw Failure(QStringLiteral("No folder to build the drive in can be made in %1").arg(driveFolder));
}

// Puts the finished drive in the content root's place. An old content root is moved aside first
// and removed only once the new one is in place; when the new one cannot be put there, the old
// one goes back, so the drive folder always holds a whole drive.
void swapIn(const QString &building, const QString &contentRoot)
{
    QString old;
    if (QFileInfo::exists(contentRoot) || QFileInfo(contentRoot).isSymLink()) {
        old = building + QStringLiteral(".replaced");
        if (!QFile::rename(contentRoot, old))
            throw Failure(QStringLiteral("%1 cannot be moved aside to be replaced").arg(contentRoot));
    }
    if (!QFile::rename(building, contentRoot)) {
        if (!old.isEmpty())
            QFile::rename(old, contentRoot);
        throw Failure(QStringLiteral("The new drive cannot be put in place of %1").arg(contentRoot));
    }
    if (!old.isEmpty() && !(QFileInfo(old).isSymLink() ? QFile::remove(old) : QDir(old).removeRecursively()))
        throw Failure(QStringLiteral("The new drive is in place; the old one could not be removed from %1").arg(old));
}

} // namespace

DriveSecrets DriveSecrets::fromConfigFile(const QString &path)
{
    const Config config = Config::fromJSON(Json::parseObject(readAll(path)));
    return {config.decpass, config.initvector, config.isEncrypted};
}

QByteArray dataFileText(const QByteArray &json, const DriveSecrets &secrets)
{
    Json::parseObject(json); // the program accepts nothing else
    if (!secrets.encryptData)
        return json;
    return ContentCipher::encrypt(json, ContentCipher::deriveKey(secrets.passPhrase),
                                  ContentCipher::deriveIv(secrets.initVector));
}

EncryptSummary encryptDrive(const QString &plainFolder, const QString &driveFolder, const DriveSecrets &secrets,
                            bool replace)
{
    const QString plainRoot = QFileInfo(plainFolder).absoluteFilePath();
    if (!QFileInfo(plainRoot).isDir())
        throw Failure(QStringLiteral("%1 is not a folder").arg(plainRoot));
    if (!QFileInfo(QDir(plainRoot).filePath(DriveFolders::kOfflineTab + QLatin1Char('/') + DriveFolders::kMarker)).isFile())
        throw Failure(QStringLiteral("%1 has no marker file %2/%3").arg(plainRoot, DriveFolders::kOfflineTab, DriveFolders::kMarker));
    if (secrets.initVector.size() != ContentCipher::kBlockSize)
        throw Failure(QStringLiteral("The initialisation vector must have %1 characters").arg(ContentCipher::kBlockSize));

    // Compared on canonical paths, so no symbolic link or ".." hides an overlap: building the drive
    // inside its own source, or replacing a content root that holds the source, would destroy the
    // source.
    const QString plain = QFileInfo(plainRoot).canonicalFilePath();
    const QString drive = canonicalOf(driveFolder);
    const QString contentRoot = QDir(drive).filePath(DriveFolders::kContentRoot);
    const QString contentTarget = canonicalOf(contentRoot); // where a content root that is a link leads
    for (const QString &target : {contentRoot, contentTarget}) {
        if (within(target, plain) || within(plain, target))
            throw Failure(QStringLiteral("The plain content folder %1 and the drive's content root %2 overlap").arg(plain, target));
    }
    if (!QDir().mkpath(drive))
        throw Failure(QStringLiteral("%1 cannot be created").arg(driveFolder));
    const QDir existing(contentRoot);
    if (existing.exists() && !existing.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) && !replace)
        throw Failure(QStringLiteral("%1 already holds content; pass --replace to rebuild it").arg(contentRoot));

    const QStringList files = filesBelow(plainRoot);
    const QString building = makeBuildingFolder(drive);
    const QByteArray mediaKey = MediaCipher::deriveKey(secrets.passPhrase);
    EncryptSummary summary;
    try {
        for (const QString &relative : files) {
            const QString from = QDir(plainRoot).filePath(relative);
            const QString to = QDir(building).filePath(relative);
            if (!QDir().mkpath(QFileInfo(to).absolutePath()))
                throw Failure(QStringLiteral("%1 cannot be created").arg(QFileInfo(to).absolutePath()));
            switch (kindOf(relative)) {
            case Kind::data:
                try {
                    writeAll(to, dataFileText(readAll(from), secrets));
                } catch (const Failure &e) {
                    throw Failure(QStringLiteral("%1: %2").arg(relative, e.text()));
                }
                ++summary.dataFiles;
                break;
            case Kind::media:
                MediaCipher::encryptFile(from, to, mediaKey);
                ++summary.mediaFiles;
                break;
            case Kind::copy:
                if (QFile source(from); !source.copy(to))
                    throw Failure(QStringLiteral("%1: %2").arg(from, source.errorString()));
                ++summary.copiedFiles;
                break;
            }
        }
        swapIn(building, contentRoot);
    } catch (...) {
        QDir(building).removeRecursively();
        throw;
    }
    return summary;
}

} // namespace Publish
