#pragma once

#include "models/ResumePosition.h"

#include <QtGlobal>

// When a stored place is worth going back to, in one place for the players and the dashboard.
namespace ResumeRules {

// The last seconds of a lesson are its closing words: a pupil who got that far has watched it,
// and starting it again there would show nothing. Such a lesson starts from the beginning.
inline constexpr qint64 kNearEndMs = 5'000;
// A lesson left in its first seconds was only looked at: it starts from the beginning and does
// not wait under "Continue learning".
inline constexpr qint64 kTooEarlyMs = 5'000;
// For a short clip (an activity of a few seconds) those seconds would be the whole of it: there
// both margins are at most this share of its length.
inline constexpr double kMarginShare = 0.1;
// A video watched this far has been watched "most of the way": it no longer counts as unfinished.
inline constexpr double kWatchedShare = 0.9;
// A file whose length moved by more than this is another recording: its old place means nothing.
inline constexpr qint64 kLengthToleranceMs = 1'000;
// While an item plays its place is written at most this often, so a program that is killed
// loses at most these seconds and the store is not written on every position report.
inline constexpr qint64 kSaveEveryMs = 5'000;

// Where an item of this length starts, given where it was left: the stored place, or 0 (the
// beginning; page 0 for a book means "the first page") when the place is too early, near the
// end, past the end, or the item's length has changed since.
qint64 startAt(const ResumePosition &stored, qint64 currentLength);

// Whether the pupil stopped somewhere inside the item with more of it to come: the items the
// dashboard offers to continue.
bool isUnfinished(const ResumePosition &stored);

} // namespace ResumeRules
