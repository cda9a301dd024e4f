#pragma once

#include <optional>
#include <string>

struct sqlite3;

// What the relay's store says of its work: what waits to go on to the reports server, and how the
// last forward went. `velmora-host --status` prints it; the class page shows it.
struct RelayState {
    long long records = 0; // records with at least one route waiting
    long long routes = 0;  // rows waiting
    std::optional<long long> oldestMs; // when the oldest waiting row arrived
    std::optional<long long> lastForwardMs;
    std::string lastForwardResult;

    // Read through `db` (none: nothing waits); a store the relay has not written yet reads as
    // nothing waiting either. Throws StoreFailure.
    static RelayState read(sqlite3 *db);
};
