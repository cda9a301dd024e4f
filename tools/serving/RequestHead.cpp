/*
 * Picks the request line and header fields out of the raw head of an HTTP request by slicing
 * views, without building a parsed copy. Each accessor scans the text again on every call: the
 * method and target come from the request line, the path from the target, and the body length from
 * a header lookup. The views point into the head's own string, so they hold only while that string
 * lives unchanged. The two free functions find where a head ends in received bytes and make text
 * fit for a log line.
 */
#include "RequestHead.h"

#include <cctype>
#include <charconv>

namespace Serving {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // The '\r' goes too, because lines are cut at '\n' and would otherwise keep the first half of
    // their CRLF.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char above 0x7F can have.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::string_view RequestHead::requestLine() const
{
    const std::string_view all = text;
    return trimmed(all.substr(0, all.find('\n')));
}

std::string_view RequestHead::method() const
{
    const std::string_view line = requestLine();
    return line.substr(0, line.find(' '));
}

std::string_view RequestHead::target() const
{
    const std::string_view line = requestLine();
    const size_t first = line.find(' ');
    if (first == std::string_view::npos)
        return {};
    const std::string_view rest = line.substr(first + 1);
    return rest.substr(0, rest.find(' '));
}

std::string_view RequestHead::path() const
{
    const std::string_view all = target();
    return all.substr(0, all.find('?'));
}

std::optional<std::string_view> RequestHead::header(std::string_view name) const
{
    std::string_view rest = text;
    rest.remove_prefix(std::min(rest.size(), rest.find('\n') + 1)); // past the request line
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // Without a final '\n' the last line takes all that is left, which ends the loop.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos && sameName(trimmed(line.substr(0, colon)), name))
            return trimmed(line.substr(colon + 1));
    }
    return std::nullopt;
}

std::optional<unsigned long long> RequestHead::contentLength() const
{
    const auto value = header("Content-Length");
    if (!value)
        return 0;
    unsigned long long length = 0;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), length);
    // Requiring the number to end where the value ends refuses "12abc" and "5, 5"; a number too
    // large for the type comes back as an error.
    if (value->empty() || error != std::errc() || end != value->data() + value->size())
        return std::nullopt;
    return length;
}

std::optional<size_t> headEnd(std::string_view received)
{
    // The library reads a line up to each LF and takes a line of exactly CRLF as the end.
    if (received.starts_with("\r\n"))
        return 2;
    const size_t at = received.find("\n\r\n");
    if (at == std::string_view::npos)
        return std::nullopt;
    // For "A\r\n\r\n" the match is at 2, so the result is 5, just past the empty line.
    return at + 3;
}

std::string escapedForLog(std::string_view text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7e) {
            // The high and low four bits each pick a hex digit, so a line feed (0x0A) becomes
            // "%0A".
            escaped += '%';
            escaped += digits[byte >> 4];
            escaped += digits[byte & 15];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

} // namespace Serving
