#pragma once

#include <QString>
#include <boost/json/object.hpp>

#include <string_view>

// How the content records read the members of a JSON object. Every reader treats an absent
// member and a null one alike; a member of the wrong type fails the whole conversion with a
// text naming the key.
namespace JsonFields {

// The member under key, or nullptr when it is absent or null.
const boost::json::value *present(const boost::json::object &map, std::string_view key);

// The text under key, else under fallbackKey (when given), else "". A present value that is
// not a text fails.
QString text(const boost::json::object &map, std::string_view key, std::string_view fallbackKey = {});
// The text under key; any value that is not a text gives "".
QString lenientText(const boost::json::object &map, std::string_view key);
// A flag written as the text "true" or "false": "true" gives true, any other text false.
bool flag(const boost::json::object &map, std::string_view key);
// An integer written as a decimal text; a text that is not a decimal number gives 0.
int integer(const boost::json::object &map, std::string_view key);

} // namespace JsonFields
