#pragma once

#include <QString>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <optional>

namespace Standins {

// The pupil's choices as the catalogue needs them: board, language and the class key of the
// content files ("6", or "11_science" once a stream is chosen).
struct Learner {
    QString board;
    QString language;
    QString classKey;

    // From a backend profile: "board", "language", and "cls" with "stream" for classes 11 up.
    static Learner fromProfile(const boost::json::object &profile);
};

// The online answers of the profile and content service, built from a content drive's PLAIN
// data folder (".Tarsel_content/offlinetab/*.txt" as plain JSON), so the online mode shows the
// same curriculum as the offline modes. Files are read on every call: a test or a demo may
// change the folder while the stand-ins run. Media links point back at the service's "/media/…".
class Catalogue {
public:
    // driveFolder holds ".Tarsel_content".
    explicit Catalogue(QString driveFolder);

    QString contentRoot() const;
    void setMediaBase(const QString &baseUrl) { m_mediaBase = baseUrl; }

    // A data file of the content tab as a JSON object; empty when missing or malformed.
    boost::json::object dataFile(const QString &name) const;

    boost::json::object boards() const;
    boost::json::object classes(const QString &board, const QString &language) const;
    boost::json::object languages(const QString &board) const;
    boost::json::array streams(const Learner &learner, const QString &classNumber) const;
    // The dashboard blocks: the pupil's subjects first, then one block per extra category.
    boost::json::array homeCategories(const Learner &learner) const;
    // The chapters (or practice topics) of one category of a subject; nothing without class content.
    std::optional<boost::json::array> subjectContent(const Learner &learner, const QString &subject,
                                                     const QString &category) const;
    // Extra content: "/ip/content/<pathCategory>" with id1 = subject, id2 = category or sub-category.
    std::optional<boost::json::array> extraContent(const Learner &learner, const QString &pathCategory,
                                                   const QString &subject, const QString &id2) const;
    // The levels of a practice topic from the class's question bank; nothing when absent.
    std::optional<boost::json::array> assessment(const Learner &learner, const QString &topic) const;

    // The file that "/media/<relative>" serves: below the content root, a media folder, or an
    // assessment image folder; empty when there is none or the path would leave the content root.
    QString mediaFile(const QString &relative) const;
    // Every video file of the media folders (the video host offers each under its base name).
    QStringList videoFiles() const;

private:
    std::optional<boost::json::object> classContent(const Learner &learner) const;
    boost::json::array subjectRecords(const Learner &learner, const QString &category) const;
    boost::json::object entryFor(const Learner &learner, const QString &category, const QString &subject,
                                 const boost::json::array &records) const;
    QString mediaUrl(const QString &relative) const;
    QString tileUrl(const QString &kind, const QString &id) const;
    // Items with web links and thumbnails of the service, chapters with ids.
    boost::json::array online(const boost::json::array &chapters, const QString &subject,
                              const QString &category) const;
    void onlineItem(boost::json::object &item, const QString &subject, const QString &category, int position) const;
    boost::json::array onlineLevels(const boost::json::array &levels) const;

    QString m_drive;
    QString m_mediaBase;
};

// "social_science" → "Social science": how the stand-in titles ids it has no name for.
QString titleFromId(const QString &id);

} // namespace Standins
