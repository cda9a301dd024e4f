#pragma once

#include "models/CategoryMimeTypes.h"

#include <QSize>
#include <QString>
#include <boost/json/object.hpp>

// Pictures inside the content folder (offline modes): subject tiles and list thumbnails. Every
// path starts at the content root, the installation's content folder (one trailing separator
// dropped) followed by ".Tarsel_content" and a separator.

// The content root, "" while the installation has no content folder; on a classroom PC that
// takes its content from a host, the content root of its copy of the host's files (a picture
// shows once a copy of it is there).
QString contentRoot();

// The picture of a subject (an object with "id" and "icon") on the dashboard: "books" pictures
// lie in "books_icon", "simulation_content" ones in "simulation_icons", all others (and no
// category) in "Subject_Icons", each named <id>.png. When the id is no plain file name, the
// "icon" is taken when it is a plain file name in the same folder. A file that lies outside the
// content root once symbolic links are resolved is never given, nor is a web address or any
// other path: "" then (the screens show a placeholder). In the online mode the "icon" is the
// picture when it is a web address ("" otherwise).
QString getImageSource(const boost::json::object &subject, const QString &categoryID = {});
// The same rule for search results, where "extra_books" counts as "books" and
// "extra_simulation_content" as "simulation_content".
QString getSubjectImageSource(const QString &categoryID, const boost::json::object &subject);

// The thumbnail of the item at position `index` (from 0) of a list of kind `kind` shown for a
// subject, relative to the content root: video lists cycle through the subject's twelve pictures,
// book and audio lists through six shared ones, html items show the subject's picture; other
// kinds have none ("").
QString getFileNameWithContentIndex(int index, CategoryMimeTypes kind, const QString &subjectId);
// That thumbnail's full path; "" when the kind has none, no path can be formed or the file lies
// outside the content root once symbolic links are resolved.
QString getListImageSource(int index, CategoryMimeTypes kind, const QString &subjectId);
// Size (logical pixels) and image scale of a list thumbnail of that kind.
QSize getImageSize(CategoryMimeTypes kind);
qreal getImageScale(CategoryMimeTypes kind);
