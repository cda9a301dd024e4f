#pragma once

struct sqlite3;

// The layout of a box file, versioned by PRAGMA user_version. A later release that changes the
// layout raises kVersion and adds the step from the previous version, so every installation's
// records survive the update.
namespace BoxSchema {

inline constexpr int kVersion = 1;

// Brings a box file from version `from` to `from + 1`. Runs inside the caller's transaction,
// which also sets the new version, so a step is done wholly or not at all.
void upgrade(sqlite3 *db, int from);

} // namespace BoxSchema
