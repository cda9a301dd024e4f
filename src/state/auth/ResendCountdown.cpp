/*
 * Runs a one-second countdown as a coroutine that start() launches and a change of generation
 * ends.
 */
#include "state/auth/ResendCountdown.h"

#include "util/Clock.h"

#include <QPointer>

void ResendCountdown::start()
{
    // An earlier loop may still be waiting in its delay; the new number makes it quit on waking,
    // so two loops never count down together.
    const quint64 generation = ++m_generation;
    m_remaining = kStartSeconds;
    m_linkShown = false;
    m_running = true;
    Q_EMIT changed();
    run(generation);
}

void ResendCountdown::stop()
{
    ++m_generation;
    m_running = false;
}

QCoro::Task<> ResendCountdown::run(quint64 generation)
{
    // The object may go with its dialog while a tick waits: the guard ends the loop then.
    QPointer<ResendCountdown> self(this);
    while (true) {
        co_await Clock::instance().delay(kTickMs);
        if (!self || self->m_generation != generation)
            co_return;
        // Tested before the decrement, so "0:00" stays up for one full tick before the link
        // replaces it.
        if (self->m_remaining == 0) {
            self->m_running = false;
            self->m_linkShown = true;
            Q_EMIT self->changed();
            co_return;
        }
        --self->m_remaining;
        Q_EMIT self->changed();
    }
}

QString ResendCountdown::text() const
{
    return m_linkShown ? QStringLiteral("Resend") : countdownText(m_remaining);
}

QString ResendCountdown::countdownText(int seconds)
{
    // The seconds are padded to two digits: 5 gives "0:05".
    return QStringLiteral("Resend OTP in %1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

#include "moc_ResendCountdown.cpp"
