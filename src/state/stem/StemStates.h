/*
 * Value types for the STEM page, one for each step of loading tabs, chapters and content; each has
 * a compile-time name, and those that deliver something also own the data. Loading and failure are
 * types of their own, so a failed load is not mistaken for an empty list.
 */
#pragma once

#include "models/ChapterData.h"
#include "models/Content.h"
#include "models/category/Category.h"

#include <QList>

// The states of the STEM page's state holder, in the order of StemCubit::Status.
struct StemInitialState {
    static constexpr const char *name = "StemInitialState";
};
struct StemCategories {
    static constexpr const char *name = "StemCategories";
    QList<Category> categories;
};
struct StemCategoryFailedState {
    static constexpr const char *name = "StemCategoryFailedState";
};
struct StemChapterLoadingState {
    static constexpr const char *name = "StemChapterLoadingState";
};
struct StemChapterState {
    static constexpr const char *name = "StemChapterState";
    QList<ChapterData> chapters;
    // Held by value, not as a reference into `chapters`, so it stays valid whatever happens to the
    // list.
    ChapterData first;
};
struct StemNoChapterState {
    static constexpr const char *name = "StemNoChapterState";
};
struct StemChapterFailedState {
    static constexpr const char *name = "StemChapterFailedState";
};
struct StemUpdateChapterState {
    static constexpr const char *name = "StemUpdateChapterState";
    ChapterData chapter;
};
struct StemContentLoadingState {
    static constexpr const char *name = "StemContentLoadingState";
};
struct StemContentState {
    static constexpr const char *name = "StemContentState";
    QList<Content> items;
};
struct StemContentFailedState {
    static constexpr const char *name = "StemContentFailedState";
};
