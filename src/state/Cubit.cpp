/*
 * Holds the one observer pointer shared by all state holders and passes changes and errors to it.
 * The observer hears of a change before stateChanged goes out; without one, errors are dropped.
 */
#include "state/Cubit.h"

namespace {
StateObserver *&observer()
{
    static StateObserver *current = nullptr;
    return current;
}
} // namespace

StateObserver *StateObserver::installed() { return observer(); }

void StateObserver::install(StateObserver *o) { observer() = o; }

void CubitBase::announceChange(const QString &current, const QString &next)
{
    if (auto *o = StateObserver::installed())
        o->onChange(*this, current, next);
    Q_EMIT stateChanged();
}

void CubitBase::addError(const QString &error, const QString &stackTrace)
{
    if (auto *o = StateObserver::installed())
        o->onError(*this, error, stackTrace);
}

#include "moc_Cubit.cpp"
