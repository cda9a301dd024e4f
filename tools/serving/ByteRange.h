#pragma once

#include <QtGlobal>

#include <string>
#include <string_view>

// What a Range header asks of a representation of `size` bytes. Media players seek with single
// ranges ("bytes=a-b", the open "bytes=a-", the suffix "bytes=-n"); those are answered with the
// part (206). A header that is absent, not in bytes, malformed or names several ranges is
// ignored and the whole is sent (200), as HTTP allows. A single range that starts at or past the
// end, or a suffix of 0 bytes, cannot be satisfied (416).
namespace Serving {

struct RangeRequest {
    enum Outcome { Whole, Part, Unsatisfiable };
    Outcome outcome = Whole;
    qint64 first = 0; // the part's first and last byte (inclusive), when outcome is Part
    qint64 last = -1;

    qint64 length() const { return last - first + 1; }
};

RangeRequest parseRange(std::string_view header, qint64 size);

// "bytes first-last/size" for a part; "bytes */size" for an unsatisfiable range.
std::string contentRange(const RangeRequest &range, qint64 size);

} // namespace Serving
