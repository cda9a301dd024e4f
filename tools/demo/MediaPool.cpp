/*
 * Assigns shared media files and list pictures to content items. linkFor gets an item's kind from
 * Categories::plan and picks an entry of the fixed lists by its position, while thumbnailFor takes
 * the kind from its caller and builds a picture name. Where the item number n plays a part, a
 * remainder wraps it, so it may grow past the pool but must not be negative. The lists are built
 * on first use and do not change afterwards.
 */
#include "MediaPool.h"

#include "DriveLayout.h"

using Categories::Kind;
using Curriculum::Lang;

namespace MediaPool {

// The order is part of the contract: videoFor picks by index, 0 to 2 for the English lessons, 3
// for the Hindi one, 4 for the activity and 5 for the practical. A clip inserted before the end
// would shift the later ones.
const QList<VideoClip> &videoClips()
{
    static const QList<VideoClip> list{
        {DriveLayout::englishLessons, "lesson_1.mp4", "Numbers Around Us", "Video lesson", QColor(0x3F51B5), 6, 1},
        {DriveLayout::englishLessons, "lesson_2.mp4", "Forces and Motion", "Video lesson", QColor(0x2E7D32), 7, 2},
        {DriveLayout::englishLessons, "lesson_3.mp4", "Words and Stories", "Video lesson", QColor(0xC2185B), 6, 3},
        {DriveLayout::lessons, "lesson_hi_1.mp4", QString::fromUtf8("प्रकाश और छाया"), QString::fromUtf8("वीडियो पाठ"),
         QColor(0xEF6C00), 6, 4},
        {DriveLayout::videos, "activity_1.mp4", "Try It Yourself", "Activity video", QColor(0x00897B), 5, 5},
        {DriveLayout::videos, "practical_1.mp4", "In the Lab", "Video practical", QColor(0x6A1B9A), 8, 6},
    };
    return list;
}

// linkFor wraps by the size of this list, so a clip added here joins the rotation without another
// change.
const QList<AudioClip> &audioClips()
{
    static const QList<AudioClip> list{
        {"story_1.m4a", 12, 11}, {"story_2.m4a", 14, 12}, {"story_3.m4a", 16, 13}, {"story_4.m4a", 18, 14}};
    return list;
}

// documentFor picks these by index, so a new document belongs at the end.
const QList<Document> &documents()
{
    static const QList<Document> list{
        {"lesson_notes.pdf", Lang::English, "Lesson Notes", "Key ideas, examples and a summary", QColor(0x3F51B5), 3},
        {"textbook.pdf", Lang::English, "Textbook Chapter", "Read, think and answer", QColor(0x2E7D32), 4},
        {"worksheet.pdf", Lang::English, "Practice Worksheet", "Solve, draw and check", QColor(0xEF6C00), 2},
        {"kahani_sangrah.pdf", Lang::Hindi, QString::fromUtf8("कहानी संग्रह"), QString::fromUtf8("पढ़ें, सोचें और सीखें"),
         QColor(0xC2185B), 3},
    };
    return list;
}

// linkFor gives the first entry to subjects other than maths and alternates the second and third
// for maths.
const QStringList &simulations()
{
    static const QStringList list{"pendulum.html", "fraction_bar.html", "number_line.html"};
    return list;
}

namespace {

// The index is not checked here; it must lie inside videoClips().
Link video(int index) { return {videoClips()[index].folder, videoClips()[index].file}; }

Link videoFor(const QString &categoryId, Lang lang, int n)
{
    if (categoryId == QLatin1String("video_lessons")) {
        // English lessons live in multimediaE. Hindi lessons start with the Hindi clip in
        // multimedia and then reuse the English clips, which a Hindi pupil's player finds in
        // multimediaE after looking in multimedia first.
        const QList<int> pool = lang == Lang::Hindi ? QList<int>{3, 0, 1, 2} : QList<int>{0, 1, 2};
        // For n = 5 a Hindi item takes pool[5 % 4], which is clip 0, lesson_1.mp4; an English item
        // takes pool[5 % 3], clip 2, lesson_3.mp4.
        return video(pool[n % pool.size()]);
    }
    if (categoryId == QLatin1String("video_practicals"))
        return video(5);
    // Other video categories alternate: an even n gives activity_1.mp4, an odd n practical_1.mp4.
    return video(4 + n % 2);
}

// The language matters for "books" alone; in the other categories Hindi items share the English
// documents. Categories not named here, and English "books", fall through to textbook.pdf.
Link documentFor(const QString &categoryId, Lang lang)
{
    const auto &docs = documents();
    if (categoryId == QLatin1String("books") && lang == Lang::Hindi)
        return {DriveLayout::books, docs[3].file};
    if (categoryId == QLatin1String("books_notes") || categoryId == QLatin1String("ncert_pdf_solutions"))
        return {DriveLayout::books, docs[0].file};
    if (categoryId == QLatin1String("worksheets") || categoryId == QLatin1String("classroom_activities")
        || categoryId == QLatin1String("digital_charts"))
        return {DriveLayout::books, docs[2].file};
    return {DriveLayout::books, docs[1].file};
}

} // namespace

Link linkFor(const QString &categoryId, Lang lang, const QString &subjectId, int n)
{
    switch (Categories::plan(categoryId).kind) {
    case Kind::Video:
        return videoFor(categoryId, lang, n);
    case Kind::Pdf:
        return documentFor(categoryId, lang);
    case Kind::Audio:
        // Four clips rotate here while thumbnailFor cycles six pictures, so item 4 plays
        // story_1.m4a again but shows audio_book5.png.
        return {DriveLayout::audioBooks, audioClips()[n % audioClips().size()].file};
    case Kind::Html:
        if (subjectId == QLatin1String("maths"))
            return {DriveLayout::simulations, simulations()[1 + n % 2]};
        return {DriveLayout::simulations, simulations()[0]};
    case Kind::Practice:
        break;
    }
    // Practice topics have no media file, so both parts of the link stay empty.
    return {};
}

QString videoListingPicture(const QString &subjectId, int number)
{
    return DriveLayout::videoListingIcons + '/' + subjectId + '/' + subjectId + QString::number(number) + ".png";
}

QString bookPicture(int number)
{
    return DriveLayout::bookIcons + "/books_stories_" + QString::number(number) + ".png";
}

QString audioBookPicture(int number)
{
    return DriveLayout::bookIcons + "/audio_book" + QString::number(number) + ".png";
}

// Pictures are numbered from 1, hence the + 1 after the remainder: with twelve listing pictures, n
// = 11 gives number 12 and n = 12 starts again at 1. Simulations ignore n and show one picture per
// subject.
QString thumbnailFor(Kind kind, const QString &subjectId, int n)
{
    QString picture;
    switch (kind) {
    case Kind::Video:
        picture = videoListingPicture(subjectId, n % videoListingPictures + 1);
        break;
    case Kind::Pdf:
        picture = bookPicture(n % bookPictures + 1);
        break;
    case Kind::Audio:
        picture = audioBookPicture(n % bookPictures + 1);
        break;
    case Kind::Html:
        picture = simulationIcon(subjectId);
        break;
    case Kind::Practice:
        break;
    }
    // Like offlineLink names a file inside a media folder, offlineThumbnail names one inside a
    // picture folder.
    return picture.section('/', 1);
}

// The three icon folders use the same file name for a subject, so only the folder tells its
// pictures apart.
QString subjectIcon(const QString &subjectId) { return DriveLayout::subjectIcons + '/' + subjectId + ".png"; }
QString bookShelfIcon(const QString &subjectId) { return DriveLayout::bookIcons + '/' + subjectId + ".png"; }
QString simulationIcon(const QString &subjectId) { return DriveLayout::simulationIcons + '/' + subjectId + ".png"; }

QString shelfIcon(const QString &categoryId, const QString &subjectId)
{
    // The dashboard looks for book shelves' pictures among the book icons and for simulation
    // shelves' among the simulation icons; every other shelf shows the subject's own tile.
    if (categoryId == QLatin1String("books"))
        return bookShelfIcon(subjectId);
    if (categoryId == QLatin1String("simulation_content"))
        return simulationIcon(subjectId);
    return subjectIcon(subjectId);
}

} // namespace MediaPool
