/*
 * Holds the fixed table that says, for each category id, which kind of item it contains and how
 * the titles of its items end. The table is built on the first lookup, and plan() searches it by
 * id.
 */
#include "Categories.h"

#include <stdexcept>

namespace Categories {

namespace {

Curriculum::Words w(const char *en, const char *hi) { return {QString::fromUtf8(en), QString::fromUtf8(hi)}; }

// The number of suffixes sets the number of items per chapter: video_lessons has two, so five
// chapters give ten videos. A Practice row needs at least one suffix, since its first one is used
// for the topic title.
const QList<Plan> &plans()
{
    // Suffixes differ between categories, so every item title of a chapter is unique: the search
    // index uses titles as its entries.
    static const QList<Plan> list{
        {"video_lessons", Kind::Video, {w(": Introduction", ": परिचय"), w(": Worked Examples", ": हल किए गए उदाहरण")}},
        {"practice", Kind::Practice, {w(" Practice", " अभ्यास")}},
        {"books_notes", Kind::Pdf, {w(" - Notes", " - नोट्स")}},
        {"books_ncert", Kind::Pdf, {w(" - Textbook", " - पाठ्यपुस्तक")}},
        {"worksheets", Kind::Pdf, {w(" - Worksheet", " - कार्यपत्रक")}},
        {"classroom_activities", Kind::Pdf, {w(" - Classroom Activity", " - कक्षा गतिविधि")}},
        {"ncert_video_solutions", Kind::Video, {w(": Exercise Solutions", ": अभ्यास के हल")}},
        {"ncert_pdf_solutions", Kind::Pdf, {w(" - Solutions", " - हल")}},
        {"books", Kind::Pdf, {w(" - Story Book", " - कहानी की किताब"), w(" - Reader", " - पाठमाला")}},
        {"audio_books", Kind::Audio, {w(" - Audio Story", " - ऑडियो कहानी"), w(" - Listen and Learn", " - सुनें और सीखें")}},
        {"simulation_content", Kind::Html, {w(" - Simulation", " - सिमुलेशन")}},
        {"activity_videos", Kind::Video, {w(" - Activity Video", " - गतिविधि वीडियो")}},
        {"digital_charts", Kind::Pdf, {w(" - Chart", " - चार्ट")}},
        {"video_practicals", Kind::Video, {w(" - Lab Practical", " - प्रयोगशाला प्रयोग")}},
        {"sample_papers", Kind::Pdf, {w(" - Sample Paper", " - नमूना प्रश्नपत्र")}},
    };
    return list;
}

} // namespace

// Compares ids exactly, including case. The reference points into a static list and stays valid
// while the program runs. An unknown id throws, so a category added to the curriculum without a
// row here stops the build.
const Plan &plan(const QString &categoryId)
{
    for (const auto &p : plans())
        if (p.id == categoryId)
            return p;
    throw std::invalid_argument("no plan for category " + categoryId.toStdString());
}

} // namespace Categories
