/*
 * Summarises the store with plain queries: totals over the outbox, then the name and value pairs
 * the last forward left behind. Each table is looked up before it is queried, so a store without
 * them yields the default state instead of a failed statement.
 */
#include "RelayState.h"

#include "StoreStatement.h"

#include <charconv>

namespace {

bool hasTable(sqlite3 *db, const char *name)
{
    StoreStatement table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    return table.bind(1, std::string_view(name)).step();
}

} // namespace

RelayState RelayState::read(sqlite3 *db)
{
    RelayState state;
    if (hasTable(db, "outbox")) {
        // A record waits as its two routes, which differ only in the route's kind.
        StoreStatement waiting(db, "SELECT COUNT(*), COUNT(DISTINCT replace(route, '/raw_usage_unprocessed/', '/raw_usage/')), "
                                   "MIN(received_ms) FROM outbox");
        if (waiting.step()) {
            // A record waiting under both routes adds two to routes but one to records, since
            // replace makes the two texts equal.
            state.routes = waiting.integer(0);
            state.records = waiting.integer(1);
            // MIN over an empty outbox is NULL, which leaves oldestMs unset rather than 0.
            if (!waiting.isNull(2))
                state.oldestMs = waiting.integer(2);
        }
    }
    if (hasTable(db, "relay_state")) {
        StoreStatement values(db, "SELECT name, value FROM relay_state");
        while (values.step()) {
            const std::string name = values.utf8(0);
            const std::string value = values.utf8(1);
            if (name == "last_forward_ms") {
                long long ms = 0;
                const auto parsed = std::from_chars(value.data(), value.data() + value.size(), ms);
                // A value that is not wholly a number is ignored, so the time reads as never
                // recorded.
                if (parsed.ec == std::errc() && parsed.ptr == value.data() + value.size())
                    state.lastForwardMs = ms;
            } else if (name == "last_forward_result") {
                state.lastForwardResult = value;
            }
        }
    }
    return state;
}
