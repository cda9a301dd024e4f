#pragma once

#include "models/Application.h"

// The local store of named boxes in the local data directory.
class Database {
public:
    // Opens the store, registers the record adapters and loads the installation record; any
    // failure is logged and start-up goes on with the fresh installation record.
    static void init();

    // The installation record in memory (a fresh record until a stored one is loaded).
    static const Application &appData();
    // Every change of the installation record goes through here: the changed copy replaces
    // appData(), then it is stored in box "application" under key "application".
    static void updateAppData(const Application &changed);
};
