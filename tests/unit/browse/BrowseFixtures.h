#pragma once

#include <QByteArray>

// Class content for the subject and STEM page tests (kept out of the test file, which moc reads).
namespace BrowseFixtures {

// Board cbse, language english, class 7. Subject maths has the categories "books_ncert",
// "practice", "vp_practice" and "video_lessons" in that member order; its videos belong to the
// chapters Algebra (a1, a2) and Geometry (g1); its practice topics are p1 and p2 (named by
// "t_name"). Extra content: "audio_books" for maths with three chapters of two items each,
// "simulation_content" for science with one chapter holding the activity "motion.html", and
// "activity_videos" for maths with two chapters, Shapes (v1 "Introduction", v2) and Lines (v3
// "Introduction" again, v4 with an empty name).
QByteArray classContent();

} // namespace BrowseFixtures
