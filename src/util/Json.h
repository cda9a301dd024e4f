#pragma once

#include <QByteArray>
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

// Helpers between Qt texts and Boost.JSON, which keeps member order (the catalogue and the
// backend data depend on it).
namespace Json {

// Decodes a JSON text; fails with the decoder's message.
boost::json::value parse(const QString &text);
boost::json::value parse(const QByteArray &utf8);
// Decodes a JSON text whose top level must be an object.
boost::json::object parseObject(const QString &text);
boost::json::object parseObject(const QByteArray &utf8);

QString toQString(const boost::json::string &s);
boost::json::string toJson(const QString &s);
QString serialize(const boost::json::value &value);

// The text under key, or nullptr when the key is absent or not a text.
const boost::json::string *stringAt(const boost::json::object &map, std::string_view key);

} // namespace Json
