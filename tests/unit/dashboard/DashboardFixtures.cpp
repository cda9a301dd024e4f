/*
 * Builds the JSON texts that the dashboard tests parse: two catalogue files of the offline mode
 * and one answer of the online service. The tests compare exact names, counts and orders from
 * them, so a change to a value or to the order of members here has to be matched there.
 */
#include "DashboardFixtures.h"

namespace DashboardFixtures {

QByteArray allSubjects()
{
    // The same id "maths" has a different name, icon and colour under "subjects" and "books",
    // which shows from which category a tile takes its record.
    return R"({"cbse": {"english": {
  "subjects": {"6": [
    {"icon": "maths.png", "name": "Mathematics", "short_name": "MATHS", "id": "maths", "color": "#166B3F"},
    {"icon": "science.png", "name": "Science", "short_name": "science", "id": "science", "color": "#FF8800"}]},
  "books": {"6": [
    {"icon": "maths_books.png", "name": "Maths Books", "short_name": "Maths", "id": "maths", "color": "#0077FF"}]},
  "simulation_content": {"6": []}
}}})";
}

QByteArray classContent()
{
    QByteArray many;
    // Writes the topics t0 to t122, with a comma before all but the first, so the joined text
    // stays valid JSON. The count of 123 is checked as three digits.
    for (int i = 0; i < 123; ++i)
        many += (i ? ", " : "") + QByteArray("{\"id\": \"t") + QByteArray::number(i) + "\"}";
    return R"({"cbse": {"english": {"6": {
  "subjects": {"maths": {}, "science": {}},
  "extra_content": {
    "simulation_content": {"science": [{"name": "Motion", "topics": [{"id": "s1"}]}]},
    "books": {
      "social_science": [{"name": "All", "topics": [)" + many + R"(]}],
      "maths": [{"name": "One", "topics": [{"id": "a"}, {"id": "b"}, {"id": "c"}]},
                {"name": "Two", "topics": [{"id": "d"}, {"id": "e"}, {"id": "f"}, {"id": "g"}]}]
    }
  }
}}}})";
}

QByteArray homeCategoryData()
{
    // Repeated sub-categories and their order matter: the tests check which of the duplicates is
    // removed.
    return R"({"data": [
  {"details": {"categoryId": "testprep"}, "categoryContentList": [{"subjectId": "jee"}]},
  {"details": {"categoryId": "subjects"}, "categoryContentList": [
    {"subjectId": "maths", "name": "Maths", "icon": "http://img.example/maths.png", "color": "#112233",
     "subCategories": [{"subCategoryId": "test"}, {"subCategoryId": "books"}, {"subCategoryId": "test"}]},
    {"subjectId": "science", "title": "Science"}]},
  {"details": {"categoryId": "books", "title": "Library"}, "categoryContentList": [
    {"subjectId": "maths", "name": "Maths", "icon": "http://img.example/mb.png", "subTitle": "12 Books",
     "subCategories": [{"subCategoryId": "vp_test"}, {"subCategoryId": "test"}, {"subCategoryId": "books"},
                       {"subCategoryId": "vp_test"}]}]},
  {"details": {"categoryId": "audio_books"}, "categoryContentList": []},
  {"details": {"categoryId": "simulation_content"}, "categoryContentList": [
    {"subjectId": "science", "name": "Science", "subTitle": "many"}]},
  {"categoryContentList": [{"subjectId": "orphan"}]}
]})";
}

} // namespace DashboardFixtures
