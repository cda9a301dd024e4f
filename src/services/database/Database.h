#pragma once

// The local store of named boxes in the local data directory.
class Database {
public:
    // Opens the store, registers the record adapters and loads the installation record; any
    // failure is logged and start-up goes on with the fresh installation record.
    static void init();
};
