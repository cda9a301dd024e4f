#pragma once

// The classroom host's report store: one SQLite file in the host's state folder. The relay
// writes it (what the pupils' PCs deliver, what waits to go on to the reports server, how the
// last forward went); the teacher's class page only reads it. The schema lives here once so that
// both sides agree on it; a change bumps kRelaySchemaVersion and adds a step to the migration.
namespace RelaySchema {

inline constexpr int kRelaySchemaVersion = 1;

inline constexpr const char *kCreate = R"sql(
-- What waits to go on to the reports server: one row per route, the body exactly as the PC sent
-- it. A row leaves once the reports server answered its route with exactly 200.
CREATE TABLE IF NOT EXISTS outbox (
  route       TEXT PRIMARY KEY,   -- the "firebaseRoute" value
  body        TEXT NOT NULL,      -- the JSON body as delivered
  received_ms INTEGER NOT NULL    -- when the host stored it
);

-- The class's usage, one row per record (a record's two routes carry the same body and end in
-- the same "<ngoID>/<appID>_75S<timestamp>"), kept after forwarding: the teacher's page reads it.
-- Every value of a body is a text; these columns hold them parsed.
CREATE TABLE IF NOT EXISTS usage (
  record       TEXT PRIMARY KEY,  -- "<ngoID>/<appID>_75S<timestamp>"
  app_id       TEXT NOT NULL,     -- the pupil's PC (its installation)
  user_id      TEXT NOT NULL,
  username     TEXT NOT NULL,
  class        TEXT NOT NULL,
  board        TEXT NOT NULL,
  language     TEXT NOT NULL,
  subject_id   TEXT NOT NULL,
  subject_name TEXT NOT NULL,
  category_id  TEXT NOT NULL,
  content_type TEXT NOT NULL,     -- "video", "audio", "pdf", "assessment", "html"
  content_id   TEXT NOT NULL,
  content_name TEXT NOT NULL,
  topic_id     TEXT NOT NULL,
  topic_name   TEXT NOT NULL,
  time_ms      INTEGER NOT NULL,  -- time spent
  mastery      INTEGER,           -- practice only: per cent, 0 to 100; NULL otherwise
  pages_read   INTEGER,           -- documents only; NULL otherwise
  total_pages  INTEGER,
  at_ms        INTEGER NOT NULL,  -- the record's "timestamp": when the pupil left the item
  received_ms  INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS usage_by_pupil   ON usage(user_id, at_ms);
CREATE INDEX IF NOT EXISTS usage_by_subject ON usage(subject_id, at_ms);
CREATE INDEX IF NOT EXISTS usage_by_class   ON usage(class, at_ms);
CREATE INDEX IF NOT EXISTS usage_by_time    ON usage(at_ms);

-- How forwarding went: "last_forward_ms" (when the last attempt ended), "last_forward_result"
-- (a short text: "ok 12", "reports server unreachable", "answered 500" ...).
CREATE TABLE IF NOT EXISTS relay_state (
  name  TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
)sql";

} // namespace RelaySchema
