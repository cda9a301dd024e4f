/*
 * Answers what a category id stands for: its label, player kind, usage-record type, count suffix,
 * tab icon and place among the tabs. One constant table holds these facts; the lookup functions
 * reach it through rowOf and give a neutral result for an id without a row. categorySort orders a
 * list by the positions in the table, while categoryIconAsset works from the id text alone.
 */
#include "models/category/CategoryTable.h"

#include "util/ContentLink.h"
#include "texts/Bilingual.h"

#include <algorithm>
#include <array>

namespace {

using Kind = CategoryMimeTypes;

// Holds only pointers to string literals, an enumerator and an integer, so the table can be a
// compile-time constant. Rows give the members by position, without names, so moving or inserting
// a member means changing the rows too.
struct CategoryRow {
    const char *id;
    const char *labelKey;    // static text key; nullptr: the literal "Category"
    Kind kind;
    // Kept apart from kind because the two can differ: "work_sheets" has the kind pdf but records
    // "unset".
    const char *contentType; // written into usage records
    const char *suffixKey;   // static text key of the count suffix; nullptr: none
    const char *tabIcon;     // Material glyph name; nullptr: none
    int tabOrder;            // 1…10: position among the ordered tabs; 0: keeps its place
};

// clang-format off
constexpr std::array kTable{
    CategoryRow{"video_lessons", "video", Kind::video, "video", nullptr, "video_collection", 1},
    CategoryRow{"vp_multimedia", "video", Kind::video, "video", nullptr, "video_collection", 0},
    CategoryRow{"practice", "practice", Kind::assessment, "assessment", nullptr, "document_scanner_outlined", 2},
    CategoryRow{"vp_practice", "practice", Kind::assessment, "assessment", nullptr, "document_scanner_outlined", 0},
    CategoryRow{"test", "test", Kind::unset, "unset", nullptr, "assessment", 0},
    CategoryRow{"vp_test", "test", Kind::assessment, "unset", nullptr, nullptr, 0},
    CategoryRow{"books_notes", "notes", Kind::pdf, "pdf", nullptr, "notes", 3},
    CategoryRow{"books_ncert", "books", Kind::pdf, "pdf", nullptr, "book", 4},
    CategoryRow{"diksha", "diksha", Kind::unset, "unset", nullptr, "energy_savings_leaf_rounded", 5},
    CategoryRow{"worksheets", "worksheets", Kind::pdf, "pdf", nullptr, "edit_document", 6},
    CategoryRow{"work_sheets", "worksheets", Kind::pdf, "unset", nullptr, "edit_document", 7},
    CategoryRow{"classroom_activities", "classroom_activities", Kind::pdf, "pdf", nullptr, "local_activity", 8},
    CategoryRow{"vp_classroom_activities", "classroom_activities", Kind::pdf, "pdf", nullptr, "local_activity", 0},
    CategoryRow{"books", "digital_books", Kind::pdf, "pdf", "books", nullptr, 0},
    CategoryRow{"extra_books", "digital_books", Kind::pdf, "pdf", nullptr, nullptr, 0},
    CategoryRow{"audio_books", "audio_books", Kind::audio, "audio", "audio_books", nullptr, 0},
    CategoryRow{"simulation_content", "simulation", Kind::html, "html", "simulation", nullptr, 0},
    CategoryRow{"extra_simulation_content", "simulation", Kind::html, "html", "simulation", nullptr, 0},
    CategoryRow{"simulation", "simulation", Kind::html, "unset", "simulation", nullptr, 0},
    CategoryRow{"digital_charts", "digital_charts", Kind::pdf, "pdf", "charts", nullptr, 0},
    CategoryRow{"timelines", "timelines", Kind::pdf, "pdf", "timelines", nullptr, 0},
    CategoryRow{"life_skills", "life_skills", Kind::video, "video", "life_skills", nullptr, 0},
    CategoryRow{"activity_videos", "activity_videos", Kind::video, "video", "projects", nullptr, 0},
    CategoryRow{"extra_activity_videos", "activity_videos", Kind::video, "video", "projects", nullptr, 0},
    CategoryRow{"video_practicals", "video_practicals", Kind::video, "video", "practicals", nullptr, 0},
    CategoryRow{"extra_video_practicals", "video_practicals", Kind::video, "video", "practicals", nullptr, 0},
    CategoryRow{"puzzles_pdf", "puzzles_pdf", Kind::pdf, "pdf", "puzzles_books", "book", 0},
    CategoryRow{"puzzles_books", "puzzles_books", Kind::pdf, "pdf", nullptr, "book", 0},
    CategoryRow{"puzzle_multimedia", "puzzle_multimedia", Kind::video, "video", "puzzle_multimedia", nullptr, 0},
    CategoryRow{"puzzles_multimedia", "puzzles_multimedia", Kind::video, "video", nullptr, "video_collection", 0},
    CategoryRow{"syllabus_comic_books", "syllabus_comic_books", Kind::pdf, "pdf", "syllabus_comic_books", nullptr, 0},
    CategoryRow{"sample_papers", "sample_papers", Kind::pdf, "pdf", "sample_papers", nullptr, 0},
    CategoryRow{"iit_video_lectures", "iit_video_lectures", Kind::video, "video", "lectures", nullptr, 0},
    CategoryRow{"video_lectures_iit", "iit_video_lectures", Kind::video, "unset", "lectures", nullptr, 0},
    CategoryRow{"other_subject_books", "other_subject_books", Kind::pdf, "pdf", "books", nullptr, 0},
    CategoryRow{"teaching_aids", "teaching_aids", Kind::pdf, "unset", nullptr, nullptr, 0},
    CategoryRow{"work_books", "work_books", Kind::pdf, "unset", nullptr, nullptr, 0},
    CategoryRow{"ncert_video_solutions", "ncert_video_solutions", Kind::video, "unset", nullptr, "view_sidebar_outlined", 9},
    CategoryRow{"ncert_pdf_solutions", "ncert_pdf_solutions", Kind::pdf, "unset", nullptr, "book", 10},
    CategoryRow{"vp_audio_books", nullptr, Kind::audio, "audio", nullptr, nullptr, 0},
    CategoryRow{"tests", nullptr, Kind::assessment, "assessment", nullptr, nullptr, 0},
    CategoryRow{"vidyapravesh", nullptr, Kind::subject, "unset", nullptr, nullptr, 0},
    CategoryRow{"puzzles", nullptr, Kind::subject, "unset", nullptr, nullptr, 0},
    CategoryRow{"vp_tests", nullptr, Kind::unset, "assessment", nullptr, nullptr, 0},
};
// clang-format on

const QString kUnknownLabel = QStringLiteral("Category");

// Finds the row by exact, case-sensitive match, or gives nullptr, which callers must test first.
// The pointer leads into the constant table and stays valid for the whole run. If an id stood in
// two rows, the first would win.
const CategoryRow *rowOf(const QString &id)
{
    const auto found = std::find_if(kTable.begin(), kTable.end(),
                                    [&](const CategoryRow &row) { return id == QLatin1String(row.id); });
    return found == kTable.end() ? nullptr : &*found;
}

// The ordered ids, by their position.
QList<QString> tabOrder()
{
    // Pointers are sorted instead of rows, since the table itself is constant.
    std::vector<const CategoryRow *> ordered;
    for (const auto &row : kTable) {
        // Position 0 means unordered; such rows stay out, and categorySort leaves their categories
        // in the tail.
        if (row.tabOrder > 0)
            ordered.push_back(&row);
    }
    // The positions must differ from row to row: std::sort does not keep the order of equal
    // elements, so two rows sharing a position could come out either way round.
    std::sort(ordered.begin(), ordered.end(), [](auto *a, auto *b) { return a->tabOrder < b->tabOrder; });
    QList<QString> ids;
    for (const auto *row : ordered)
        ids.append(QString::fromLatin1(row->id));
    return ids;
}

} // namespace

// Gives "Category" both for an unknown id and for a row without a label key, such as "tests".
// Several ids can share a key: "practice" and "vp_practice" have the same label.
QString getLabelFromCategory(const QString &categoryId)
{
    const auto *row = rowOf(categoryId);
    if (!row || !row->labelKey)
        return kUnknownLabel;
    return Bilingual::textFor(QString::fromLatin1(row->labelKey));
}

// An unknown id gives unset, the kind that opens nothing.
CategoryMimeTypes getCategoryMime(const QString &categoryId)
{
    const auto *row = rowOf(categoryId);
    return row ? row->kind : Kind::unset;
}

// An unknown id gives "unset", the same text that some rows hold, so the result does not tell
// whether the id is in the table.
QString getContentTypeWithCategory(const QString &categoryId)
{
    const auto *row = rowOf(categoryId);
    return QString::fromLatin1(row ? row->contentType : "unset");
}

// Gives "" for an unknown id and for a row without a suffix: "books" has one, "extra_books" has
// none.
QString getSuffixFromCategoryID(const QString &categoryId)
{
    const auto *row = rowOf(categoryId);
    if (!row || !row->suffixKey)
        return {};
    return Bilingual::textFor(QString::fromLatin1(row->suffixKey));
}

// An unknown id and a row without a glyph both give no icon, so callers must test the result
// before using it.
std::optional<TabIcon> getIconFromCategory(const QString &categoryId)
{
    const auto *row = rowOf(categoryId);
    if (!row || !row->tabIcon)
        return std::nullopt;
    return TabIcon::named(QString::fromLatin1(row->tabIcon));
}

// Moves the categories with a tab position to the front, in that order, and keeps the rest behind
// them in their given order. The ids books, practice, tests, video_lessons come out as
// video_lessons, practice, books, tests. The input list is not changed.
QList<Category> categorySort(const QList<Category> &categories)
{
    // Built on the first call and kept, which is sound because the table cannot change while the
    // program runs.
    static const QList<QString> order = tabOrder();
    QList<Category> remaining = categories;
    QList<Category> sorted;
    for (const auto &id : order) {
        // Finds only the first category with this id; a second one with the same id stays in
        // remaining and ends up in the tail.
        const auto found = std::find_if(remaining.begin(), remaining.end(), [&](const Category &c) { return c.id == id; });
        if (found != remaining.end()) {
            sorted.append(*found);
            // Taking the category out keeps the append after the loop from adding it twice. The
            // erase invalidates found, which is not used again; the next round searches afresh.
            remaining.erase(found);
        }
    }
    // Whatever has no tab position, unknown ids included, is still in its original order, so
    // nothing is dropped.
    sorted.append(remaining);
    return sorted;
}

// Builds the path of a category's SVG icon. Related ids share one picture, so the id is first
// reduced to a file name, and the folder and extension are added last.
QString categoryIconAsset(const QString &categoryId)
{
    const QString folder = QStringLiteral("assets/images/categoryicons/");
    QString name;
    // The first matching branch decides. mid(3) drops the leading "vp_", so "vp_practice" becomes
    // "practice"; "extra_simulation_content" and "simulation" both become "simulation_content"; an
    // id that fits no branch, such as "timelines", is used as it is.
    if (categoryId == QLatin1String("extra_video_practicals"))
        name = QStringLiteral("video_practicals");
    else if (categoryId.contains(QLatin1String("vp")))
        name = categoryId.mid(3);
    else if (categoryId == QLatin1String("extra_books"))
        name = QStringLiteral("books");
    else if (categoryId.contains(QLatin1String("simulation")))
        name = QStringLiteral("simulation_content");
    else
        name = categoryId;
    // Ids come from content data: one that would climb out of the icon folder or name a
    // sub-folder gets the default icon instead.
    if (!ContentLink::staysInside(name) || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        name = QStringLiteral("default");
    // The check before this line looks at the reduced name, not the id, because the name is what
    // goes into the path.
    return folder + name + QStringLiteral(".svg");
}
