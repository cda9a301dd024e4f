/*
 * Turns the text of a Range header into one inclusive byte span, and formats the Content-Range
 * value that goes with the result. parseRange peels the text down in steps (unit, dash, two
 * numbers), and a step that fails returns the default RangeRequest, which stands for the whole.
 * Syntax decides before size does, so malformed text never ends up Unsatisfiable.
 */
#include "ByteRange.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace Serving {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A run of decimal digits as a number; nothing for anything else (signs, spaces, overflow).
std::optional<qint64> number(std::string_view digits)
{
    // from_chars would take a leading minus sign.
    if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    qint64 value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // With only digits left, an error here means overflow of qint64.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

} // namespace

RangeRequest parseRange(std::string_view header, qint64 size)
{
    header = trimmed(header);
    constexpr std::string_view unit = "bytes=";
    if (header.size() < unit.size())
        return {};
    for (size_t i = 0; i < unit.size(); ++i) {
        // The cast matters: tolower is undefined for a negative char. "Bytes=0-9" passes, "bytes
        // =0-9" does not.
        if (std::tolower(static_cast<unsigned char>(header[i])) != unit[i])
            return {};
    }
    const std::string_view spec = trimmed(header.substr(unit.size()));
    if (spec.find(',') != std::string_view::npos)
        return {};
    const auto dash = spec.find('-');
    if (dash == std::string_view::npos)
        return {};
    const std::string_view firstText = trimmed(spec.substr(0, dash));
    const std::string_view lastText = trimmed(spec.substr(dash + 1));

    if (firstText.empty()) { // the last n bytes
        const auto suffix = number(lastText);
        if (!suffix)
            return {};
        if (*suffix == 0 || size == 0)
            return {RangeRequest::Unsatisfiable};
        // Of 1000 bytes, "-200" gives 800 to 999; "-5000" is cut to 0 to 999.
        return {RangeRequest::Part, std::max<qint64>(0, size - *suffix), size - 1};
    }
    const auto first = number(firstText);
    if (!first)
        return {};
    qint64 last = size - 1;
    if (!lastText.empty()) {
        const auto given = number(lastText);
        // "5-2" is malformed, so the whole is sent, whatever the size.
        if (!given || *given < *first)
            return {};
        last = std::min(*given, size - 1);
    }
    // This also catches "0-" on an empty representation, where last would be -1.
    if (*first >= size)
        return {RangeRequest::Unsatisfiable};
    return {RangeRequest::Part, *first, last};
}

std::string contentRange(const RangeRequest &range, qint64 size)
{
    if (range.outcome != RangeRequest::Part)
        return "bytes */" + std::to_string(size);
    return "bytes " + std::to_string(range.first) + '-' + std::to_string(range.last) + '/' + std::to_string(size);
}

} // namespace Serving
