/*
 * Value types for the subject page, passed to SubjectCubit::go(), which picks the view update by
 * type. SubjectCubit::status() casts the index of the held state to its enum, so the class's state
 * list and Status must change together.
 */
#pragma once

#include "models/ChapterData.h"
#include "models/Content.h"
#include "models/category/Category.h"

#include <QList>

// The states of the subject page's state holder, in the order of SubjectCubit::Status.
struct SubjectInitialState {
    static constexpr const char *name = "SubjectInitialState";
};
struct SubjectCategories {
    static constexpr const char *name = "SubjectCategories";
    // May be empty; go() then ends the content area, as no load follows.
    QList<Category> categories;
};
struct SubjectCategoryFailedState {
    static constexpr const char *name = "SubjectCategoryFailedState";
};
struct SubjectChapterState {
    static constexpr const char *name = "SubjectChapterState";
    QList<ChapterData> chapters;
    // A copy of the list's first entry, so the state is built only once the list is known not to
    // be empty.
    ChapterData first;
};
struct SubjectNoChapterState {
    static constexpr const char *name = "SubjectNoChapterState";
    // The category's own content load found no chapter: no content follows either.
    bool contentLoadEnded = false;
};
struct SubjectChapterFailedState {
    static constexpr const char *name = "SubjectChapterFailedState";
};
struct SubjectUpdateChapterState {
    static constexpr const char *name = "SubjectUpdateChapterState";
    ChapterData chapter;
};
struct SubjectContentLoadingState {
    static constexpr const char *name = "SubjectContentLoadingState";
};
struct SubjectContentState {
    static constexpr const char *name = "SubjectContentState";
    QList<Content> items;
};
struct SubjectContentFailedState {
    static constexpr const char *name = "SubjectContentFailedState";
};
