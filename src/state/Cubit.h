#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QJSEngine>
#include <QQmlEngine>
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

// What QML sees of a state holder: the current state's name and its payload.
class CubitBase : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString stateName READ stateName NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap state READ stateData NOTIFY stateChanged)
public:
    using QObject::QObject;
    virtual QString stateName() const = 0;
    virtual QVariantMap stateData() const = 0;
    // The state holder's type name, for the developer log.
    QString typeName() const { return QString::fromLatin1(metaObject()->className()); }

    // Reports an error to the observer without changing the state.
    void addError(const QString &error, const QString &stackTrace = {});

Q_SIGNALS:
    void stateChanged();

protected:
    void notifyChange(const QString &current, const QString &next);
};

// A state may describe itself for the log (its payload); otherwise its name is used.
template <class S>
concept DescribedState = requires(const S &s) {
    { s.describe() } -> std::convertible_to<QString>;
};
template <class S>
concept ProjectedState = requires(const S &s) {
    { s.toVariant() } -> std::convertible_to<QVariantMap>;
};

template <class S>
QString describeState(const S &state)
{
    if constexpr (DescribedState<S>)
        return state.describe();
    else
        return QString::fromLatin1(S::name);
}

// A state holder whose state is one of the immutable structs States… (each with a static
// `name`). emitState replaces the state, tells the observer and signals QML.
template <class... States>
class CubitOf : public CubitBase {
public:
    using State = std::variant<States...>;

    explicit CubitOf(State initial, QObject *parent = nullptr) : CubitBase(parent), m_state(std::move(initial)) {}

    const State &state() const { return m_state; }

    template <class S>
    bool is() const { return std::holds_alternative<S>(m_state); }

    template <class S>
    const S *as() const { return std::get_if<S>(&m_state); }

    void emitState(State next)
    {
        const QString current = describe(m_state);
        const QString upcoming = describe(next);
        m_state = std::move(next);
        notifyChange(current, upcoming);
        Q_EMIT stateChanged();
    }

    QString stateName() const override
    {
        return std::visit([](const auto &s) { return QString::fromLatin1(std::decay_t<decltype(s)>::name); }, m_state);
    }

    QVariantMap stateData() const override
    {
        return std::visit(
            [](const auto &s) -> QVariantMap {
                if constexpr (ProjectedState<std::decay_t<decltype(s)>>)
                    return s.toVariant();
                else
                    return {};
            },
            m_state);
    }

private:
    static QString describe(const State &state)
    {
        return std::visit([](const auto &s) { return describeState(s); }, state);
    }

    State m_state;
};

// Gives a state holder registered in the service locator a QML singleton factory that returns
// the registry's instance (QML never creates its own).
// The class must not be default-constructible: QML constructs such a singleton itself and
// never calls create(), which would leave QML with an instance of its own. Give the constructor
// a parent without a default argument (the registry passes nullptr).
#define VELMORA_SL_SINGLETON(Type)                                                                 \
public:                                                                                            \
    static Type *create(QQmlEngine *, QJSEngine *)                                                 \
    {                                                                                              \
        static_assert(!std::is_default_constructible_v<Type>,                                      \
                      #Type ": take the parent without a default, or QML makes its own instance"); \
        Type *instance = &sl().get<Type>();                                                        \
        QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);                          \
        return instance;                                                                           \
    }                                                                                              \
                                                                                                   \
private:
