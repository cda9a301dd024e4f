#pragma once

#include "services/database/RecordCodec.h"

#include <QString>

// The record types the store knows, by type id. A box opens only for a registered type, so a
// start-up that forgot to register the adapters fails at the first box instead of writing
// records no release has an adapter for.
namespace AdapterRegistry {

// Registering the same type again changes nothing; another type under a taken id fails.
void add(int typeId, const char *typeName);
template <class T>
void add()
{
    add(RecordAdapter<T>::typeId, RecordAdapter<T>::typeName);
}
bool contains(int typeId);

} // namespace AdapterRegistry
