#include "Publisher.h"

#include "config/Config.h"
#include "services/decryption/ContentCipher.h"
#include "services/decryption/MediaCipher.h"
#include "util/constants/ContentFileNames.h"
#include "util/Failure.h"
#include "util/Json.h"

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

void prepareTarget(const QString &plainRoot, const QString &contentRoot, bool replace)
{
    const QString plain = QFileInfo(plainRoot).canonicalFilePath();
    const QString target = QFileInfo(contentRoot).absoluteFilePath();
    if (target == plain || target.startsWith(plain + QLatin1Char('/')))
        throw Failure(QStringLiteral("The drive folder must not lie inside the plain content folder"));
    QDir dir(contentRoot);
    if (dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!replace)
            throw Failure(QStringLiteral("%1 already holds content; pass --replace to rebuild it").arg(contentRoot));
        if (!dir.removeRecursively())
            throw Failure(QStringLiteral("%1 cannot be removed").arg(contentRoot));
    }
    if (!QDir().mkpath(contentRoot))
        throw Failure(QStringLiteral("%1 cannot be created").arg(contentRoot));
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

    const QString contentRoot = QDir(driveFolder).filePath(DriveFolders::kContentRoot);
    const QStringList files = filesBelow(plainRoot);
    prepareTarget(plainRoot, contentRoot, replace);

    const QByteArray mediaKey = MediaCipher::deriveKey(secrets.passPhrase);
    EncryptSummary summary;
    try {
        for (const QString &relative : files) {
            const QString from = QDir(plainRoot).filePath(relative);
            const QString to = QDir(contentRoot).filePath(relative);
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
    } catch (...) {
        QDir(contentRoot).removeRecursively();
        throw;
    }
    return summary;
}

} // namespace Publish
