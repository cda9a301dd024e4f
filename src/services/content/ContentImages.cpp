#include "services/content/ContentImages.h"

#include "config/ConfigReader.h"
#include "services/content/HostContent.h"
#include "services/database/Database.h"
#include "util/ContentLink.h"
#include "util/Json.h"
#include "util/constants/Constants.h"

namespace {

using Kind = CategoryMimeTypes;

const QString kPng = QStringLiteral(".png");

bool isWebAddress(const QString &text)
{
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString textOf(const boost::json::object &object, std::string_view key)
{
    const auto *text = Json::stringAt(object, key);
    return text ? Json::toQString(*text) : QString();
}

// The picture `name` in `folder` of the content root: a plain file name whose file, where it
// exists, really lies inside the content root (a symbolic link on the drive that points
// elsewhere is refused); "" otherwise or without a content folder.
QString pictureIn(const QString &folder, const QString &name)
{
    const QString root = contentRoot();
    if (root.isEmpty() || !ContentLink::isPlainName(name))
        return {};
    const QString relative = folder + Constants::sp() + name;
    if (ContentLink::locate(root, relative) == ContentLink::Place::outside)
        return {};
    return root + relative;
}

// Offline a subject's picture is a file of the drive: <id>.png in its folder, else the plain
// picture name that "icon" gives; a web address or a path is never fetched offline. Online the
// picture is the service's web address.
QString subjectPicture(const QString &folder, const boost::json::object &subject)
{
    const QString icon = textOf(subject, "icon");
    if (ConfigReader::config().appType == AppType::online)
        return isWebAddress(icon) ? icon : QString();
    const QString id = textOf(subject, "id");
    if (ContentLink::isPlainName(id)) {
        if (QString byId = pictureIn(folder, id + kPng); !byId.isEmpty())
            return byId;
    }
    return pictureIn(folder, icon);
}

} // namespace

QString contentRoot()
{
    const QString &sp = Constants::sp();
    // A classroom PC has no drive: its pictures are the copies it keeps of the host's files.
    if (HostContent::inUse())
        return HostContent::copyContentRoot() + sp;
    QString path = Database::appData().offlineContentPath;
    if (path.isEmpty())
        return {};
    if (path.endsWith(sp))
        path.chop(sp.size());
    return path + sp + QStringLiteral(".Tarsel_content") + sp;
}

QString getImageSource(const boost::json::object &subject, const QString &categoryID)
{
    if (categoryID == QLatin1String("books"))
        return subjectPicture(QStringLiteral("books_icon"), subject);
    if (categoryID == QLatin1String("simulation_content"))
        return subjectPicture(QStringLiteral("simulation_icons"), subject);
    return subjectPicture(QStringLiteral("Subject_Icons"), subject);
}

QString getSubjectImageSource(const QString &categoryID, const boost::json::object &subject)
{
    if (categoryID == QLatin1String("extra_books"))
        return getImageSource(subject, QStringLiteral("books"));
    if (categoryID == QLatin1String("extra_simulation_content"))
        return getImageSource(subject, QStringLiteral("simulation_content"));
    return getImageSource(subject, categoryID);
}

QString getFileNameWithContentIndex(int index, CategoryMimeTypes kind, const QString &subjectId)
{
    const QString &sp = Constants::sp();
    const int position = std::max(index, 0);
    switch (kind) {
    case Kind::video:
        return QStringLiteral("Subject_video_listing_icons") + sp + subjectId + sp + subjectId +
               QString::number(position % 12 + 1) + kPng;
    case Kind::pdf:
        return QStringLiteral("books_icon") + sp + QStringLiteral("books_stories_") + QString::number(position % 6 + 1) + kPng;
    case Kind::audio:
        return QStringLiteral("books_icon") + sp + QStringLiteral("audio_book") + QString::number(position % 6 + 1) + kPng;
    case Kind::html:
        return QStringLiteral("simulation_icons") + sp + subjectId + kPng;
    default:
        return {};
    }
}

QString getListImageSource(int index, CategoryMimeTypes kind, const QString &subjectId)
{
    const QString file = getFileNameWithContentIndex(index, kind, subjectId);
    const bool usesSubject = kind == Kind::video || kind == Kind::html;
    const QString root = contentRoot();
    if (file.isEmpty() || root.isEmpty() || (usesSubject && !ContentLink::isPlainName(subjectId))
        || ContentLink::locate(root, file) == ContentLink::Place::outside)
        return {};
    return root + file;
}

QSize getImageSize(CategoryMimeTypes kind)
{
    switch (kind) {
    case Kind::video: return {120, 80};
    case Kind::pdf: return {60, 80};
    case Kind::audio: return {80, 80};
    case Kind::html: return {60, 60};
    default: return {0, 0};
    }
}

qreal getImageScale(CategoryMimeTypes kind) { return kind == Kind::video ? 0.72 : 1.0; }
