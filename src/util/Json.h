#pragma once

#include <QByteArray>
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstddef>
#include <memory>

// Helpers between Qt texts and Boost.JSON, which keeps member order (the catalogue and the
// backend data depend on it).
namespace Json {

// Decodes a JSON text; fails with the decoder's message.
boost::json::value parse(const QString &text);
boost::json::value parse(const QByteArray &utf8);
// Decodes a JSON text whose top level must be an object.
boost::json::object parseObject(const QString &text);
boost::json::object parseObject(const QByteArray &utf8);

// Decodes a JSON object from a text that arrives in pieces (a data file as it is read or
// decrypted), so the whole text never has to be in memory. Fails as parseObject does. The object
// lives in an arena of its own (util/JsonArena.h), sized from `textBytes`, the expected length
// of the text.
class ObjectReader {
public:
    explicit ObjectReader(std::size_t textBytes);
    ~ObjectReader();
    ObjectReader(const ObjectReader &) = delete;
    ObjectReader &operator=(const ObjectReader &) = delete;

    // Takes the next piece of the text. After the first error the rest is ignored; finish()
    // reports it.
    void write(const char *data, std::size_t size);
    // The object of the whole text; fails with the decoder's message, or when the text is not
    // an object.
    boost::json::object finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Makes `target` the object `source` was, memory included, without copying. (An assignment keeps
// the target's memory and so copies the whole tree when the two live in different memory, as a
// decoded document in its arena does.)
void replace(boost::json::object &target, boost::json::object &&source) noexcept;

QString toQString(const boost::json::string &s);
boost::json::string toJson(const QString &s);
QString serialize(const boost::json::value &value);

// The text under key, or nullptr when the key is absent or not a text.
const boost::json::string *stringAt(const boost::json::object &map, std::string_view key);

} // namespace Json
