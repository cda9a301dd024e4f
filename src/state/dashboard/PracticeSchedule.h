#pragma once

#include <QList>
#include <QtGlobal>

#include <array>

// When a mastered practice topic is due again. What a pupil has mastered fades unless it is
// recalled, and each recall that succeeds makes it last longer: so a topic comes back 1 day after
// it was first mastered, then 3, 7 and 21 days after each review passed (the last gap repeats).
// A review that fails shows the gap was too long: the topic steps back one gap, and once mastered
// again it is due after that shorter gap. These are the only numbers of the schedule.
namespace PracticeSchedule {

inline constexpr std::array<int, 4> kIntervalDays{1, 3, 7, 21};
inline constexpr qint64 kDayMs = 86'400'000;

// One time a topic was practised: when it was recorded and the mastery reached (0..1).
struct Attempt {
    qint64 atMs = 0;
    double mastery = 0;
};

// Where a topic stands after its attempts.
struct Standing {
    bool mastered = false;  // the latest attempt reached full mastery
    double latestMastery = 0;
    qint64 latestAtMs = 0;
    int step = 0;           // index into kIntervalDays of the gap now running
    qint64 dueAtMs = 0;     // when a mastered topic is due again (0 while not mastered)
};

// Full mastery: the practice screen records 1 for a topic whose last level was passed.
bool isMastery(double mastery);

// The standing after these attempts, in any order (they are taken oldest first).
Standing standingOf(QList<Attempt> attempts);

} // namespace PracticeSchedule
