#pragma once

#include "models/CategoryMimeTypes.h"
#include "models/ChapterData.h"
#include "models/Subject.h"
#include "models/category/Category.h"

#include <QList>

// The values of the open subject page (one is open at a time): its subject, the chapter picked
// in the sidebar, the selected category tab and its kind, and the tabs. Opening a page sets the
// subject; closing it puts everything back with reset().
struct SubjectGlobals {
    static inline Subject subject{QString(), QString(), QString(), QString(), 0xFF666666};
    static inline ChapterData selectedChapterData;
    static inline Category selectedCategory;
    static inline QList<Category> categoryList;
    static inline CategoryMimeTypes selectedMime = CategoryMimeTypes::unset;

    static void reset()
    {
        subject = Subject{QString(), QString(), QString(), QString(), 0xFF666666};
        selectedChapterData = {};
        selectedCategory = {};
        categoryList.clear();
        selectedMime = CategoryMimeTypes::unset;
    }
};
