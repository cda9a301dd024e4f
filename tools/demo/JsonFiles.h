#pragma once

#include <QString>
#include <boost/json/string.hpp>
#include <boost/json/value.hpp>

// Writing the drive's data files: JSON with the member order in which the generator built it.
namespace JsonFiles {

boost::json::string str(const QString &text);

// Writes the value as compact UTF-8 JSON, creating the folder; throws std::runtime_error with the
// path on failure.
void write(const QString &path, const boost::json::value &value);

} // namespace JsonFiles
