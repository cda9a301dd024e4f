#pragma once

#include "Categories.h"
#include "Curriculum.h"

#include <QColor>
#include <QList>
#include <QString>

// The small set of media files the whole drive shares, and which of them each item links to.
// Thousands of items point into a pool of a few clips, documents and activities, which keeps the
// drive small while every link still opens a real file.
namespace MediaPool {

struct VideoClip {
    QString folder;  // media folder below the content root
    QString file;
    QString title;   // shown on the lesson slide
    QString caption;
    QColor theme;
    int seconds;
    int seed;        // shapes the motion and the tune
};

struct AudioClip {
    QString file;
    int seconds;
    int seed;
};

struct Document {
    QString file;
    Curriculum::Lang lang;
    QString title;
    QString subtitle;
    QColor theme;
    int textPages;
};

// A file name the program resolves inside a media folder.
struct Link {
    QString folder;
    QString file;
    QString path() const { return folder + '/' + file; }
};

const QList<VideoClip> &videoClips();
const QList<AudioClip> &audioClips();
const QList<Document> &documents();
// HTML activities, in the "simulation" folder.
const QStringList &simulations();

// The file of the n-th item of a category (n counts the category's items of one subject).
Link linkFor(const QString &categoryId, Curriculum::Lang lang, const QString &subjectId, int n);

// The list picture of the n-th item of a kind for a subject, as the offline lists show it,
// relative to its picture folder ("maths/maths3.png" in Subject_video_listing_icons); "" for
// practice topics, which have none.
QString thumbnailFor(Categories::Kind kind, const QString &subjectId, int n);

// Pictures the list thumbnails above cycle through.
inline constexpr int videoListingPictures = 12;
inline constexpr int bookPictures = 6;
QString videoListingPicture(const QString &subjectId, int number); // number from 1
QString bookPicture(int number);
QString audioBookPicture(int number);

// A subject's tile pictures, relative to the content root.
QString subjectIcon(const QString &subjectId);
QString bookShelfIcon(const QString &subjectId);
QString simulationIcon(const QString &subjectId);
// The tile picture of a subject on an extra-content shelf of a category.
QString shelfIcon(const QString &categoryId, const QString &subjectId);

} // namespace MediaPool
