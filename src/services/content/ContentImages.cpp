#include "services/content/ContentImages.h"

#include "services/database/Database.h"
#include "util/ContentLink.h"
#include "util/Json.h"
#include "util/constants/Constants.h"

namespace {

using Kind = CategoryMimeTypes;

const QString kPng = QStringLiteral(".png");

// A subject id becomes part of a file path: it must be one plain name inside its folder.
bool isPlainName(const QString &name)
{
    return ContentLink::staysInside(name) && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString subjectPicture(const QString &folder, const boost::json::object &subject)
{
    const QString root = contentRoot();
    const auto *id = subject.if_contains("id");
    if (root.isEmpty() || !id || !id->is_string() || !isPlainName(Json::toQString(id->get_string()))) {
        const auto *icon = subject.if_contains("icon");
        return icon && icon->is_string() ? Json::toQString(icon->get_string()) : QString();
    }
    return root + folder + Constants::sp() + Json::toQString(id->get_string()) + kPng;
}

} // namespace

QString contentRoot()
{
    QString path = Database::appData().offlineContentPath;
    if (path.isEmpty())
        return {};
    const QString &sp = Constants::sp();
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
    if (file.isEmpty() || root.isEmpty() || (usesSubject && !isPlainName(subjectId)))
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
