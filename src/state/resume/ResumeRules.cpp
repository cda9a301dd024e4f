/*
 * Decides from a stored place and the item's length where to start it and whether it still counts
 * as unfinished. Books are judged by page number, other kinds by milliseconds with a margin at
 * each end.
 */
#include "state/resume/ResumeRules.h"

#include "state/resume/ResumeKinds.h"

#include <algorithm>
#include <cstdlib>

namespace ResumeRules {

namespace {

// The start and end margins of a timed item of this length.
qint64 marginOf(qint64 limitMs, qint64 length) { return std::min(limitMs, qint64(kMarginShare * double(length))); }

} // namespace

qint64 startAt(const ResumePosition &stored, qint64 currentLength)
{
    if (stored.kind == ResumeKinds::book) {
        // Pages: a book whose page count changed is another edition; its page numbers differ.
        if (currentLength > 0 && stored.length > 0 && currentLength != stored.length)
            return 0;
        const qint64 pages = currentLength > 0 ? currentLength : stored.length;
        return stored.position >= 1 && (pages <= 0 || stored.position <= pages) ? stored.position : 0;
    }
    if (currentLength > 0 && stored.length > 0 && std::abs(currentLength - stored.length) > kLengthToleranceMs)
        return 0;
    const qint64 length = currentLength > 0 ? currentLength : stored.length;
    // At 60000 ms both margins are 5000, so places from 5000 to 54999 resume; at 20000 ms they
    // shrink to 2000, giving 2000 to 17999.
    if (length <= 0 || stored.position < marginOf(kTooEarlyMs, length) ||
        stored.position >= length - marginOf(kNearEndMs, length))
        return 0;
    return stored.position;
}

bool isUnfinished(const ResumePosition &stored)
{
    if (stored.length <= 0)
        return false;
    // Page 1 counts as not begun and the last page as finished, though startAt() accepts both.
    if (stored.kind == ResumeKinds::book)
        return stored.position >= 2 && stored.position < stored.length;
    if (stored.position < marginOf(kTooEarlyMs, stored.length) ||
        stored.position >= stored.length - marginOf(kNearEndMs, stored.length))
        return false;
    // Stricter than the end margin for long videos: at 60000 ms the limit is 54000, not 55000.
    if (stored.kind == ResumeKinds::video)
        return double(stored.position) < kWatchedShare * double(stored.length);
    return stored.kind == ResumeKinds::audio;
}

} // namespace ResumeRules
