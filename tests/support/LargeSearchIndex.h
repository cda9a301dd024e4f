#pragma once

#include <QByteArray>
#include <QString>

// A generated search file of a size real classes reach, for the search's responsiveness test and
// its benchmark: board "cbse", language "english", a list of index parts (one per 1,000
// entries) whose entry texts are item titles of realistic length, every other one in Hindi
// ("Fractions and decimals 17: comparing fractions – video lesson", "भिन्न और दशमलव 18: …"). Each
// entry lists one or two items of a video, book or practice category with the members content
// files carry. Deterministic.
namespace LargeSearchIndex {

// The search file's JSON text with `entries` entries.
QByteArray searchFile(int entries);
// The entry texts alone, one per line (what grep reads as the reference).
QByteArray entryLines(int entries);
// A query that matches about one entry in fifty, English ("Fractions") or Hindi ("भिन्न").
QString englishQuery();
QString hindiQuery();

} // namespace LargeSearchIndex
