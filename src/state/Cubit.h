#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <concepts>
#include <variant>

class CubitBase;

// Receives every state change and every error of every state holder.
class StateObserver {
public:
    virtual ~StateObserver() = default;
    virtual void onChange(const CubitBase &cubit, const QString &current, const QString &next) = 0;
    virtual void onError(const CubitBase &cubit, const QString &error, const QString &stackTrace) = 0;

    // The observer of all state holders; none until start-up installs one.
    static StateObserver *installed();
    static void install(StateObserver *observer);
};

// The QObject side of every state holder: the change signal, the observer and the name of the
// current state. Screens never read the name: each holder gives them a typed status (a Q_ENUM)
// and one property per fact they show. The name serves the developer log and the automation
// channel of the end-to-end runs.
class CubitBase : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString stateName READ stateName NOTIFY stateChanged)
public:
    using QObject::QObject;
    virtual QString stateName() const = 0;
    // The state holder's type name, for the developer log.
    QString typeName() const { return QString::fromLatin1(metaObject()->className()); }

    // Reports an error to the observer without changing the state.
    void addError(const QString &error, const QString &stackTrace = {});
    // Tells the observer of a change and signals it (called by the holder's StateStore).
    void announceChange(const QString &current, const QString &next);

Q_SIGNALS:
    void stateChanged();
};

// A state may describe itself for the log (its payload); otherwise its name is used.
template <class S>
concept DescribedState = requires(const S &s) {
    { s.describe() } -> std::convertible_to<QString>;
};

template <class S>
QString describeState(const S &state)
{
    if constexpr (DescribedState<S>)
        return state.describe();
    else
        return QString::fromLatin1(S::name);
}

// The states of a state holder: one of the immutable structs States… (each with a static
// `name`). A holder derives from CubitBase first (so QML knows it as an object) and from this
// second, naming itself as Owner:
//   class SplashCubit : public CubitBase, public StateStore<SplashCubit, SplashInitial, AppInitialized>
// and answers stateName() with currentStateName().
template <class Owner, class... States>
class StateStore {
public:
    using State = std::variant<States...>;

    const State &state() const { return m_state; }

    template <class S>
    bool is() const { return std::holds_alternative<S>(m_state); }

    template <class S>
    const S *as() const { return std::get_if<S>(&m_state); }

    QString currentStateName() const
    {
        return std::visit([](const auto &s) { return QString::fromLatin1(std::decay_t<decltype(s)>::name); }, m_state);
    }

    // Replaces the state, tells the observer and signals the change.
    void emitState(State next)
    {
        const QString current = describe(m_state);
        const QString upcoming = describe(next);
        m_state = std::move(next);
        static_cast<Owner *>(this)->announceChange(current, upcoming);
    }

protected:
    explicit StateStore(State initial) : m_state(std::move(initial)) {}

private:
    static QString describe(const State &state)
    {
        return std::visit([](const auto &s) { return describeState(s); }, state);
    }

    State m_state;
};
