#pragma once

#include <optional>
#include <string>
#include <string_view>

// The head of one request (request line and header fields) as it arrived, read by the server
// before the HTTP library sees it, so that what a request may do is decided before its body is
// read. Lines end with CRLF; the head ends at the first empty line, exactly where the library
// ends it.
namespace Serving {

struct RequestHead {
    std::string text; // request line and header fields, the empty line that ends them excluded

    std::string_view requestLine() const;
    std::string_view method() const;
    std::string_view target() const;
    // The target without its query.
    std::string_view path() const;
    // The first value of the header field `name` (case-insensitive), trimmed; nothing when absent.
    std::optional<std::string_view> header(std::string_view name) const;
    // The body length the head announces: 0 without Content-Length; nothing when the value is no
    // plain number.
    std::optional<unsigned long long> contentLength() const;
};

// Where the head that `received` begins ends: the offset just past its empty line, or nothing
// while it is incomplete.
std::optional<size_t> headEnd(std::string_view received);

// The text with every control character and byte outside printable ASCII written as "%XX" (as
// a target would carry it), so a logged request stays one line and cannot forge another.
std::string escapedForLog(std::string_view text);

} // namespace Serving
