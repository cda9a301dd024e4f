#pragma once

#include <QString>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

// Reading catalogue and backend data whose shape the dashboard relies on: a value of another
// type fails the fetch with a text naming what was expected.
namespace JsonShape {

const boost::json::object &object(const boost::json::value &value, const QString &what);
const boost::json::array &array(const boost::json::value &value, const QString &what);
// The member under key when present and not null; nullptr otherwise.
const boost::json::value *member(const boost::json::object &map, std::string_view key);

} // namespace JsonShape
