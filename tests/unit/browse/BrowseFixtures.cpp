/*
 * Supplies class content as one JSON text nested by board, language and class, so page tests can
 * parse it instead of reading a content drive. The offline links are only names: a test that opens
 * one has to create the file itself.
 */
#include "BrowseFixtures.h"

namespace BrowseFixtures {

QByteArray classContent()
{
    // The subject's categories are deliberately not in tab order: the page test expects
    // video_lessons, practice, books_ncert, vp_practice, so sorting them here would weaken that
    // check. The repeated name "Introduction" and the empty name matter too, because a test relies
    // on them to show that items are told apart by identity and not by name.
    return R"({"cbse": {"english": {"7": {
  "subjects": {"maths": {
    "books_ncert": [{"name": "Algebra", "topics": [{"id": "b1", "name": "Algebra Book", "topicName": "Algebra"}]}],
    "practice": [{"id": "p1", "t_name": "Linear equations"}, {"id": "p2", "t_name": "Triangles"}],
    "vp_practice": [{"id": "v1", "t_name": "Model test"}],
    "video_lessons": [
      {"name": "Algebra", "topics": [{"id": "a1", "name": "Variables", "topicName": "Algebra", "offlineLink": "lesson_1.mp4"},
                                     {"id": "a2", "name": "Equations", "topicName": "Algebra", "offlineLink": "lesson_2.mp4"}]},
      {"name": "Geometry", "topics": [{"id": "g1", "name": "Angles", "topicName": "Geometry", "offlineLink": "lesson_3.mp4"}]}]
  }},
  "extra_content": {
    "audio_books": {"maths": [
      {"name": "One", "topics": [{"id": "o1", "name": "One A", "topicName": "One"}, {"id": "o2", "name": "One B", "topicName": "One"}]},
      {"name": "Two", "topics": [{"id": "t1", "name": "Two A", "topicName": "Two"}, {"id": "t2", "name": "Two B", "topicName": "Two"}]},
      {"name": "Three", "topics": [{"id": "h1", "name": "Three A", "topicName": "Three"}, {"id": "h2", "name": "Three B", "topicName": "Three"}]}]},
    "simulation_content": {"science": [
      {"name": "Motion", "topics": [{"id": "s1", "name": "Moving things", "topicName": "Motion", "offlineLink": "motion.html"}]}]},
    "activity_videos": {"maths": [
      {"name": "Shapes", "topics": [{"id": "v1", "name": "Introduction", "topicName": "Shapes", "offlineLink": "lesson_1.mp4"},
                                    {"id": "v2", "name": "Cutting", "topicName": "Shapes", "offlineLink": "lesson_2.mp4"}]},
      {"name": "Lines", "topics": [{"id": "v3", "name": "Introduction", "topicName": "Lines", "offlineLink": "lesson_3.mp4"},
                                   {"id": "v4", "name": "", "topicName": "Lines", "offlineLink": "lesson_4.mp4"}]}]}
  }
}}}})";
}

} // namespace BrowseFixtures
