/*
 * Holds one process-wide table from type id to type name, built on first use. add fills it and
 * contains asks it by id alone; entries are never removed, so a registration lasts until the
 * process ends.
 */
#include "services/database/AdapterRegistry.h"

#include "util/Failure.h"

#include <QHash>

namespace {
QHash<int, QString> &registered()
{
    static QHash<int, QString> types;
    return types;
}
} // namespace

namespace AdapterRegistry {

void add(int typeId, const char *typeName)
{
    const QString name = QString::fromUtf8(typeName);
    const auto found = registered().constFind(typeId);
    if (found == registered().cend())
        registered().insert(typeId, name);
    else if (*found != name)
        throw Failure(QStringLiteral("Type id %1 is already registered for %2, not for %3").arg(typeId).arg(*found, name));
}

bool contains(int typeId) { return registered().contains(typeId); }

} // namespace AdapterRegistry
