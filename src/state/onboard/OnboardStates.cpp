/*
 * Writes a loaded state as name and ids, e.g. "BoardLoadedState(cbse, icse)".
 */
#include "state/onboard/OnboardStates.h"

QString OptionsLoaded::describeAs(const char *name) const
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name), options.ids().join(QStringLiteral(", ")));
}
