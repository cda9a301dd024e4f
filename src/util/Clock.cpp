/*
 * Keeps one replaceable process clock, the system clock unless another is installed. The system
 * clock waits on a real timer; the manual one parks each wait with its due time until advance()
 * reaches it.
 */
#include "util/Clock.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QTimer>

#include <algorithm>

namespace {
std::unique_ptr<Clock> &current()
{
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}
} // namespace

Clock &Clock::instance() { return *current(); }

void Clock::install(std::unique_ptr<Clock> clock)
{
    current() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

qint64 SystemClock::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

QCoro::Task<> SystemClock::delay(int ms)
{
    // A precise single-shot timer: coarse timers may fire a few per cent early, and the waits of
    // the program are minimum times.
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(std::max(0, ms));
    co_await timer;
}

struct ManualClock::Wait : QObject {
    Q_OBJECT
public:
    qint64 due = 0;
Q_SIGNALS:
    void woken();
};

ManualClock::ManualClock(qint64 startMs) : m_now(startMs) {}

QCoro::Task<> ManualClock::delay(int ms)
{
    auto wait = std::make_shared<Wait>();
    // A zero or negative wait is due at once, yet still sleeps until the next advance(), even
    // advance(0).
    wait->due = m_now + std::max(0, ms);
    m_waits.push_back(wait);
    co_await qCoro(wait.get(), &Wait::woken);
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = m_now + ms;
    for (;;) {
        auto next = std::min_element(m_waits.begin(), m_waits.end(),
                                     [](const auto &a, const auto &b) { return a->due < b->due; });
        if (next == m_waits.end() || (*next)->due > target)
            break;
        // Taken out before waking, because a resumed coroutine may add waits and invalidate the
        // iterator. From 0 with waits due at 10 and 30, advance(20) wakes the first at 10 and ends
        // at 20.
        auto wait = *next;
        m_waits.erase(next);
        m_now = std::max(m_now, wait->due);
        Q_EMIT wait->woken();
    }
    m_now = target;
}

#include "Clock.moc"
