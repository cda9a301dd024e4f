#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>
#include <vector>

// The program's one source of time: the current time in milliseconds and fixed waits. Flows that
// wait (the splash, the dashboard's choice check, the resend countdown) wait through it, so tests
// install a ManualClock and move time on without sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    virtual QCoro::Task<> delay(int ms) = 0;

    static Clock &instance();
    // Replaces the process clock (tests). Passing nullptr restores the system clock.
    static void install(std::unique_ptr<Clock> clock);
};

class SystemClock final : public Clock {
public:
    qint64 nowMs() const override;
    QCoro::Task<> delay(int ms) override;
};

// Time that only moves when a test says so.
class ManualClock final : public Clock {
public:
    explicit ManualClock(qint64 startMs = 1'700'000'000'000);
    qint64 nowMs() const override { return m_now; }
    QCoro::Task<> delay(int ms) override;

    // Moves time on and wakes every wait that has become due, earliest first. Woken coroutines
    // continue from the event loop, so callers process events afterwards.
    void advance(qint64 ms);
    int pendingWaits() const { return int(m_waits.size()); }

private:
    struct Wait;
    qint64 m_now;
    std::vector<std::shared_ptr<Wait>> m_waits;
};
