#pragma once

#include <QString>

#include <optional>

// The kind of a content item; it decides the player that opens the item.
enum class CategoryMimeTypes {
    video,      // video lesson: the video player
    pdf,        // document: the document reader
    audio,      // audio book: the audio player
    assessment, // practice topic or test: the practice screen
    html,       // interactive HTML activity: the web content viewer
    subject,    // extra-content category whose entries are sub-categories
    unset,      // kind not given: opens nothing
};

// The value's name ("video").
QString categoryMimeTypeName(CategoryMimeTypes mime);
// The text form, "CategoryMimeTypes." followed by the name ("CategoryMimeTypes.video").
QString categoryMimeTypeText(CategoryMimeTypes mime);
// The value whose text form is exactly `text`; nothing for any other text.
std::optional<CategoryMimeTypes> categoryMimeTypeFromText(const QString &text);
