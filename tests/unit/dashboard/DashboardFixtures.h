#pragma once

#include <QByteArray>

// Catalogue and service answers for the dashboard tests (kept out of the test file, which moc
// reads).
namespace DashboardFixtures {

// Board cbse, language english, class 6: subjects maths and science; extra strips
// simulation_content (science, no subject record) and books (social_science with 123 topics and
// no record, maths with chapters of 3 and 4 topics), in that member order.
QByteArray allSubjects();
QByteArray classContent();

// An answer of "/ip/home_category_data": a testprep block, the subjects block (second), a books
// strip with a title, an empty audio_books block, a simulation strip without title, and a block
// without details.
QByteArray homeCategoryData();

} // namespace DashboardFixtures
