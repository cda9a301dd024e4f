#pragma once

#include "models/CategoryMimeTypes.h"

#include <QString>
#include <boost/json/object.hpp>

#include <optional>

// One content item: a video, an audio book, a document, an interactive activity or a practice
// topic. Immutable; the empty Content (all defaults) stands for no item.
struct Content {
    QString id;
    QString name;
    QString detail;
    QString description;
    QString offlineLink;
    QString offlineThumbnail;
    QString onlineLink;
    bool shortlisted = false;
    QString subjectID;
    QString thumbnail;
    QString topicName;
    QString topicId;
    QString display;
    QString foundationalTopicId;
    QString incorrectStreak;
    bool isAlternateLanguageAvailable = false;
    bool isModelTestPaper = false;
    int levels = 0;
    int streakCount = 0;
    QString subjectName;
    CategoryMimeTypes mime = CategoryMimeTypes::unset;
    QString categoryID;

    // Builds an item from a content file's or the backend's object. Texts may be absent or null
    // (""), otherwise must be texts ("detail" and "description" of another type give "").
    // "subjectID", "topicName" and "subjectName" fall back to "subject_id", "t_name" and
    // "subject_name" when absent or null. Flags and integers must be texts ("true"/"false", a
    // decimal number; anything else gives false or 0); a JSON boolean or number fails.
    // "mime" may only hold the kind as this program writes it (see toJSON); any other value fails.
    static Content fromJSON(const boost::json::object &map);

    // All 22 keys in a fixed order; the topic goes under "t_name" for assessment items and under
    // "topicName" otherwise. JSON has no enumerations, so "mime" holds the kind's text form
    // ("CategoryMimeTypes.video"): fromJSON recognises exactly these texts, which no content
    // file uses for anything else, so a map written here converts back without loss.
    boost::json::object toJSON() const;

    struct Changes {
        std::optional<QString> categoryID;
        std::optional<CategoryMimeTypes> mime;
        std::optional<QString> name, subjectID, subjectName;
    };
    Content copyWith(const Changes &changes) const;

    bool isEmpty() const { return *this == Content{}; }
    // What tells one item from another wherever "the same item" is asked (the player, its tiles):
    // its id and its links, since ids may repeat across a catalogue and names repeat across
    // chapters ("Introduction"). Never empty, so no item matches "nothing loaded".
    QString identity() const { return id + u'\n' + offlineLink + u'\n' + onlineLink; }
    bool operator==(const Content &) const = default;
};
