#pragma once

#include "models/Content.h"
#include "models/Subject.h"
#include "models/category/Category.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>

// How a tapped item opens the screen of its kind, the same from the subject page, the STEM pages
// and the search results: each pushes the item's route with the arguments that screen reads
// (the item as its JSON form, the subject as subjectToVariant gives it, the category as
// Category::toVariant). Which kinds a page opens, and when, stays the page's own decision.
namespace ContentOpening {

// The document reader.
void openDocument(const Content &item, const Category &category, const Subject &subject);
// The audio player, with the tile's picture and the colour its page draws in.
void openAudio(const Content &item, const QString &thumbnail, const QColor &color, const Category &category,
               const Subject &subject);
// The web content viewer on the item's activity inside the content folder, once it is known
// whether that activity is there (on a classroom PC the host is asked); nothing when the screen
// that asked is no longer the one shown by then.
QCoro::Task<> openWebView(Content item, Category category, Subject subject);
// The practice screen on a practice topic.
void openPractice(const Content &item, const Subject &subject);
// The tests screen.
void openTests(const Content &item);

} // namespace ContentOpening
