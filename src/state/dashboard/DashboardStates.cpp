/*
 * Writes the texts of the two states that carry lists, giving the lists' sizes in place of their
 * contents.
 */
#include "state/dashboard/DashboardStates.h"

QString DashboardLoadedState::describe() const
{
    return QStringLiteral("%1(%2 subjects, %3 extra strips)").arg(QLatin1String(name)).arg(subjects.size()).arg(extraStrips.size());
}

QString PartnerImageLoadedState::describe() const
{
    return QStringLiteral("%1(%2 images)").arg(QLatin1String(name)).arg(paths.size());
}
