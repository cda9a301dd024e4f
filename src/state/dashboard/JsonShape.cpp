/*
 * Checks a JSON value's type before handing out a reference into it, so the value must outlive
 * what is returned.
 */
#include "state/dashboard/JsonShape.h"

#include "util/Failure.h"

namespace JsonShape {

const boost::json::object &object(const boost::json::value &value, const QString &what)
{
    // get_object requires that the value is an object, so the check has to come first.
    if (!value.is_object())
        throw Failure(QStringLiteral("%1 is not an object").arg(what));
    return value.get_object();
}

const boost::json::array &array(const boost::json::value &value, const QString &what)
{
    if (!value.is_array())
        throw Failure(QStringLiteral("%1 is not a list").arg(what));
    return value.get_array();
}

const boost::json::value *member(const boost::json::object &map, std::string_view key)
{
    const auto *value = map.if_contains(key);
    // A JSON null counts as absent, so callers have one case to handle.
    return value && !value->is_null() ? value : nullptr;
}

} // namespace JsonShape
