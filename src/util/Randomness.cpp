/*
 * Keeps the process-wide random source and implements the system, seeded and scripted generators
 * that can fill that place.
 */
#include "util/Randomness.h"

#include <QRandomGenerator>

namespace {
std::unique_ptr<Randomness> &current()
{
    static std::unique_ptr<Randomness> source = std::make_unique<SystemRandomness>();
    return source;
}
} // namespace

Randomness &Randomness::instance() { return *current(); }

void Randomness::install(std::unique_ptr<Randomness> source)
{
    // The previous source is destroyed here, so references obtained earlier from instance() must
    // not be used afterwards.
    current() = source ? std::move(source) : std::make_unique<SystemRandomness>();
}

quint32 SystemRandomness::below(quint32 bound) { return bound <= 1 ? 0 : QRandomGenerator::global()->bounded(bound); }

SeededRandomness::SeededRandomness(quint32 seed) : m_state(seed) {}

quint32 SeededRandomness::below(quint32 bound)
{
    // splitmix64: small, and the same on every platform (std::uniform_int_distribution is not).
    m_state += 0x9E3779B97F4A7C15ULL;
    quint64 z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The state has already advanced even for a bound of 0 or 1, whereas ScriptedRandomness uses
    // up no answer then.
    return bound <= 1 ? 0 : quint32(z % bound);
}

quint32 ScriptedRandomness::below(quint32 bound)
{
    if (m_answers.isEmpty() || bound <= 1)
        return 0;
    // Answers 5 and 2 with a bound of 4 give 1, 2, 1 and so on.
    const quint32 answer = m_answers[m_next];
    m_next = (m_next + 1) % m_answers.size();
    return answer % bound;
}
