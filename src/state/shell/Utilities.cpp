/*
 * Turns asset paths into addresses and sizes that QML can use. A zipped animation is unpacked into
 * a cache folder on first use and served from there afterwards; a tinted SVG is rebuilt in memory
 * on each call and travels inside its own address. An asset that cannot be read is logged and
 * answered with an empty value, while customDecoder hands its error text back to the caller. The
 * cache folder override is shared by all calls and takes effect from the next animation request.
 */
#include "state/shell/Utilities.h"

#include "util/AssetBundle.h"
#include "util/Log.h"
#include "util/ZipReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSvgRenderer>

namespace {

QString &cacheDirOverride()
{
    // Handed out by reference, so the setter writes the same string that animationCacheDir()
    // reads. An empty string means no override.
    static QString dir;
    return dir;
}

QString animationCacheDir()
{
    if (!cacheDirOverride().isEmpty())
        return cacheDirOverride();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("animations"));
}

} // namespace

Either<QByteArray> Utilities::customDecoder(const QByteArray &zipBytes)
{
    const auto list = ZipReader::entries(zipBytes);
    if (!list)
        return std::unexpected(list.error());
    for (const auto &entry : *list) {
        if (entry.name.startsWith(QLatin1String("animations/")) && entry.name.endsWith(QLatin1String(".json")))
            return ZipReader::read(zipBytes, entry);
    }
    return std::unexpected(QStringLiteral("The archive holds no animation (no animations/….json entry)"));
}

bool Utilities::fileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    // A plain path has no "file" scheme and is used as it stands. That holds for "C:/a.png" too,
    // whose drive letter parses as the scheme "c".
    const QUrl url(path);
    return QFileInfo(url.isLocalFile() ? url.toLocalFile() : path).isFile();
}

QUrl Utilities::fileUrl(const QString &path)
{
    const QUrl url(path);
    return url.isLocalFile() ? url : QUrl::fromLocalFile(path);
}

QSizeF Utilities::svgSize(const QString &assetPath)
{
    QSvgRenderer renderer(AssetBundle::path(assetPath));
    if (!renderer.isValid()) {
        qCWarning(lcUi).noquote() << "SVG not readable:" << assetPath;
        return {};
    }
    return renderer.defaultSize();
}

QUrl Utilities::animationUrl(const QString &assetPath)
{
    if (!assetPath.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        return AssetBundle::url(assetPath);

    QFile file(AssetBundle::path(assetPath));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUi).noquote() << "Animation not found:" << assetPath;
        return {};
    }
    const QByteArray zip = file.readAll();
    // Named after the package's bytes, so a replaced package never shows a stale animation.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(zip, QCryptographicHash::Sha1).toHex()) + QStringLiteral(".json");
    // The name is the hash of the package, so a file already there holds this package's animation
    // and decoding is skipped.
    const QDir dir(animationCacheDir());
    if (dir.exists(name))
        return QUrl::fromLocalFile(dir.filePath(name));

    const auto json = customDecoder(zip);
    if (!json) {
        qCWarning(lcUi).noquote() << "Animation" << assetPath << "not decoded:" << json.error();
        return {};
    }
    // QSaveFile writes to a temporary file and renames it on commit(), so the exists() check above
    // cannot meet a half-written animation. The folder must exist before open(), which is why
    // mkpath() comes first in the chain.
    QSaveFile out(dir.filePath(name));
    if (!QDir().mkpath(dir.path()) || !out.open(QIODevice::WriteOnly) || out.write(*json) != json->size() || !out.commit()) {
        qCWarning(lcUi).noquote() << "Animation" << assetPath << "not cached:" << out.errorString();
        return {};
    }
    return QUrl::fromLocalFile(dir.filePath(name));
}

QUrl Utilities::tintedSvgUrl(const QString &assetPath, const QColor &colour)
{
    QFile file(AssetBundle::path(assetPath));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUi).noquote() << "SVG not found:" << assetPath;
        return {};
    }
    QString svg = QString::fromUtf8(file.readAll());
    const QString tint = colour.name(QColor::HexRgb);
    // Every colour value of a fill, a stroke or a gradient stop becomes the tint; "none" stays.
    static const QRegularExpression paint(
        QStringLiteral("\\b(fill|stroke|stop-color)(\\s*=\\s*\"|\\s*:\\s*)(#[0-9A-Fa-f]{3,8}|rgba?\\([^)]*\\)|[a-zA-Z]+)"));
    QString tinted;
    // Marks how far the source text has been copied. Only capture 3, the colour value, is swapped:
    // with a red tint, fill="#000" becomes fill="#ff0000", and the text between two values is
    // copied unchanged.
    qsizetype done = 0;
    for (auto it = paint.globalMatch(svg); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(3) == QLatin1String("none"))
            continue;
        tinted += QStringView(svg).mid(done, match.capturedStart(3) - done);
        tinted += tint;
        done = match.capturedEnd(3);
    }
    tinted += QStringView(svg).mid(done);
    // Shapes without a fill of their own paint black by default: the root gives them the tint.
    const qsizetype rootStart = tinted.indexOf(QLatin1String("<svg"));
    // With red at full opacity, <svg width="24"> becomes <svg fill="#ff0000" fill-opacity="1"
    // width="24">. The 4 below is the length of "<svg".
    const qsizetype rootEnd = tinted.indexOf(QLatin1Char('>'), rootStart);
    if (rootStart >= 0 && rootEnd > rootStart && !QStringView(tinted).mid(rootStart, rootEnd - rootStart).contains(QLatin1String(" fill=")))
        tinted.insert(rootStart + 4, QStringLiteral(" fill=\"%1\" fill-opacity=\"%2\"").arg(tint).arg(colour.alphaF()));
    svg = tinted;
    // Base64 keeps the "#" of the colours and the quotes from being read as parts of the address.
    return QUrl(QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svg.toUtf8().toBase64()));
}

void Utilities::setCacheDirForTesting(const QString &dir) { cacheDirOverride() = dir; }

#include "moc_Utilities.cpp"
