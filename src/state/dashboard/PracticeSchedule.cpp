#include "state/dashboard/PracticeSchedule.h"

#include <algorithm>

namespace PracticeSchedule {

bool isMastery(double mastery) { return mastery >= 0.995; } // stored with two decimals

Standing standingOf(QList<Attempt> attempts)
{
    std::ranges::stable_sort(attempts, {}, &Attempt::atMs);
    constexpr int last = int(kIntervalDays.size()) - 1;
    Standing standing;
    bool everMastered = false;
    bool failedSinceMastery = false;
    qint64 masteredAt = 0;
    for (const Attempt &attempt : attempts) {
        if (isMastery(attempt.mastery)) {
            const qint64 dueAt = masteredAt + kIntervalDays[std::size_t(standing.step)] * kDayMs;
            if (!everMastered)
                standing.step = 0;
            else if (standing.mastered && !failedSinceMastery && attempt.atMs >= dueAt)
                standing.step = std::min(standing.step + 1, last); // a review passed when due
            // Mastered again after a failed review: the shortened gap stands. Mastered again
            // before it was due: the same gap starts anew.
            everMastered = true;
            failedSinceMastery = false;
            standing.mastered = true;
            masteredAt = attempt.atMs;
        } else {
            if (everMastered && !failedSinceMastery) {
                standing.step = std::max(standing.step - 1, 0);
                failedSinceMastery = true;
            }
            standing.mastered = false;
        }
        standing.latestMastery = attempt.mastery;
        standing.latestAtMs = attempt.atMs;
    }
    standing.dueAtMs = standing.mastered ? masteredAt + kIntervalDays[std::size_t(standing.step)] * kDayMs : 0;
    return standing;
}

} // namespace PracticeSchedule
