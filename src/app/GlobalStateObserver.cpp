/*
 * Turns the state holders' callbacks into log messages, changes as information and errors as
 * warnings.
 */
#include "app/GlobalStateObserver.h"

#include "util/Log.h"

QString GlobalStateObserver::describeChange(const QString &current, const QString &next)
{
    // One arg() call fills both places, so a "%2" inside the current state's text stays as it is.
    return QStringLiteral("Change { currentState: %1, nextState: %2 }").arg(current, next);
}

void GlobalStateObserver::onChange(const CubitBase &, const QString &current, const QString &next)
{
    qCInfo(lcState).noquote() << QStringLiteral("observer") + describeChange(current, next);
}

void GlobalStateObserver::onError(const CubitBase &cubit, const QString &error, const QString &stackTrace)
{
    qCWarning(lcState).noquote() << QStringList{cubit.typeName(), error, stackTrace}.join(QLatin1Char(' '));
}
