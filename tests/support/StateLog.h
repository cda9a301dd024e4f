#pragma once

#include "state/Cubit.h"

#include <QObject>
#include <QStringList>

// The names of the states a state holder emits while the log lives, in order: the sequence a flow
// emits is the behaviour its tests check.
class StateLog {
public:
    explicit StateLog(CubitBase &cubit)
        : m_connection(QObject::connect(&cubit, &CubitBase::stateChanged, &cubit, [this, &cubit] { names << cubit.stateName(); }))
    {
    }
    ~StateLog() { QObject::disconnect(m_connection); }
    StateLog(const StateLog &) = delete;
    StateLog &operator=(const StateLog &) = delete;

    QStringList names;

private:
    QMetaObject::Connection m_connection;
};

// The names of the states `cubit` emits while `run` runs.
template <class Run>
QStringList statesDuring(CubitBase &cubit, Run run)
{
    const StateLog log(cubit);
    run();
    return log.names;
}
