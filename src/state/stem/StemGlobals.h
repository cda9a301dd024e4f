#pragma once

#include "models/CategoryMimeTypes.h"
#include "models/ChapterData.h"
#include "models/category/Category.h"
#include "state/dashboard/ExtraContent.h"

#include <QList>

// The values of the open STEM page: the extra-strip tile it was opened with, the chapter picked
// in the sidebar, the kind and category whose content shows (a sub-category once a tab is
// picked), and the sub-category tabs. Closing the page puts everything back with reset().
struct StemGlobals {
    static ExtraContent emptyExtraContent()
    {
        ExtraContent empty;
        empty.subject.color = 0xFF666666;
        return empty;
    }

    static inline ExtraContent extraContent = emptyExtraContent();
    static inline ChapterData selectedChapterData;
    static inline CategoryMimeTypes selectedMime = CategoryMimeTypes::unset;
    static inline Category category;
    static inline QList<Category> categoryList;

    static void reset()
    {
        extraContent = emptyExtraContent();
        selectedChapterData = {};
        selectedMime = CategoryMimeTypes::unset;
        category = {};
        categoryList.clear();
    }
};
