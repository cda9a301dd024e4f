#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the demo drive teaches: boards, languages, classes with their streams, subjects and
// their chapters, and which content categories each class carries. Every other part of the
// generator walks these tables, so adding a subject or a chapter here is all it takes.
namespace Curriculum {

enum class Lang { English, Hindi };
inline constexpr Lang kLanguages[] = {Lang::English, Lang::Hindi};

// The language id the program stores for a pupil ("english", "hindi").
QString langId(Lang lang);

// A text in both content languages; Hindi texts are written in Devanagari.
struct Words {
    QString en;
    QString hi;
    const QString &in(Lang lang) const { return lang == Lang::Hindi ? hi : en; }
};

struct Board {
    QString id;
    Words name;
    // The state board's classes start their chapter lists one chapter later than CBSE's, so the
    // two boards do not show identical shelves.
    int chapterShift;
};

struct Stream {
    QString id;
    Words name;
    QString offlineIcon; // an application picture, "assets/images/png/" + this
};

// The picture drawn on a subject's tiles.
enum class Glyph { Arithmetic, Atom, Flask, Leaf, Letters, Globe, Hourglass, Pillars, Chart };

// Question style of a subject's practice topics.
enum class Family { Maths, Science, Language, Social, Commerce };

struct Subject {
    QString id;
    Words name;
    Words shortName;
    QString color; // "#RRGGBB"
    Glyph glyph;
    Family family;
    QList<Words> chapterPool; // the class's chapters are a window into this list
};

struct ClassPlan {
    QString id;     // "7", or "11_science" once a stream is part of it
    int number;     // 6 … 12
    const Stream *stream; // nullptr below class 11
    QStringList subjectIds;
};

// One extra-content shelf of a class: a category and the subjects that have it.
struct ExtraShelf {
    QString categoryId;
    QStringList subjectIds;
};

const QList<Board> &boards();
const QList<Stream> &streams();
const QList<Subject> &subjects();
const Subject &subject(const QString &id);

// Classes 6 to 10, then 11 and 12 once per stream.
const QList<ClassPlan> &classPlans();
// The class numbers shown in the class list ("6" … "12").
QStringList classNumbers();

// The chapters a board teaches in a class for a subject (two to four).
QList<Words> chaptersOf(const Board &board, const ClassPlan &plan, const Subject &subject);

// The categories of a subject's page, in the order the catalogue lists them.
QStringList subjectCategories(const Subject &subject);

// The extra-content shelves of a class, in dashboard order.
QList<ExtraShelf> extraShelves(const ClassPlan &plan);

// A number derived from a text that is the same on every run and machine, to vary generated
// questions and artwork without randomness.
int seedOf(const QString &text);

} // namespace Curriculum
