/*
 * Plain value types for the stages of a search: each carries a fixed name, and only the result and
 * the validation error hold data beyond it.
 */
#pragma once

#include "state/search/SearchResultsParser.h"

#include <QString>

// The states of SearchCubit, in the order of SearchCubit::Status.
struct SearchInitialState {
    static constexpr const char *name = "SearchInitialState";
};
struct SearchLoadingState {
    static constexpr const char *name = "SearchLoadingState";
};
struct SearchResultState {
    static constexpr const char *name = "SearchResultState";
    SearchResult result;
};
struct SearchValidationErrorState {
    static constexpr const char *name = "SearchValidationErrorState";
    QString message;
};
