#pragma once

#include <QList>
#include <QtGlobal>

#include <memory>
#include <utility>

// The program's one source of chance: the order in which practice questions and their options
// are shown. Tests install a scripted or seeded source so that an order is repeatable.
class Randomness {
public:
    virtual ~Randomness() = default;
    // A whole number from 0 to bound − 1 (bound ≥ 1).
    virtual quint32 below(quint32 bound) = 0;

    // Puts the list into a random order (Fisher–Yates from the last place down: place i swaps
    // with place below(i + 1)), so a scripted source names the order exactly.
    template <class T>
    void shuffle(QList<T> &list)
    {
        for (qsizetype i = list.size() - 1; i > 0; --i) {
            const auto j = qsizetype(below(quint32(i + 1)));
            if (j != i)
                std::swap(list[i], list[j]);
        }
    }

    static Randomness &instance();
    // Replaces the process source (tests). Passing nullptr restores the system source.
    static void install(std::unique_ptr<Randomness> source);
};

// The operating system's randomness.
class SystemRandomness final : public Randomness {
public:
    quint32 below(quint32 bound) override;
};

// The same sequence for the same seed.
class SeededRandomness final : public Randomness {
public:
    explicit SeededRandomness(quint32 seed);
    quint32 below(quint32 bound) override;

private:
    quint64 m_state;
};

// Answers the given numbers in turn (each taken modulo the bound), from the start again when
// they run out; answers 0 when there are none.
class ScriptedRandomness final : public Randomness {
public:
    explicit ScriptedRandomness(QList<quint32> answers) : m_answers(std::move(answers)) {}
    quint32 below(quint32 bound) override;

private:
    QList<quint32> m_answers;
    qsizetype m_next = 0;
};
