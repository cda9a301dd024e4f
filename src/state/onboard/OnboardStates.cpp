#include "state/onboard/OnboardStates.h"

QVariantMap OptionsLoaded::toVariant() const
{
    return {{QStringLiteral("options"), options.toVariant()},
            {QStringLiteral("online"), options.isOnline()},
            {QStringLiteral("gridOptions"), options.gridOptions()}};
}

QString OptionsLoaded::describeAs(const char *name) const
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name), options.ids().join(QStringLiteral(", ")));
}
