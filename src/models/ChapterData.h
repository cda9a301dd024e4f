#pragma once

#include <QString>

// One chapter of a subject's category; `index` is its position in its list, from 0.
struct ChapterData {
    QString chapterId;
    int index = 0;
    QString name;

    ChapterData copyWith(int newIndex) const
    {
        ChapterData next = *this;
        next.index = newIndex;
        return next;
    }

    bool operator==(const ChapterData &) const = default;
};
