/*
 * Builds an option from its JSON object and makes re-keyed copies of it.
 */
#include "models/practice/Option.h"

#include "models/JsonFields.h"
#include "util/Failure.h"

Option Option::fromMap(const boost::json::object &map)
{
    if (!JsonFields::present(map, "value"))
        throw Failure(QStringLiteral("the option has no \"value\""));
    Option option;
    option.key = JsonFields::text(map, "key");
    option.value = JsonFields::text(map, "value");
    if (const auto *type = JsonFields::present(map, "type")) {
        const auto *text = type->if_string();
        // if_string() gives null for a non-string, so the pointer is tested before it is read.
        option.type = text && *text == "text" ? OptionType::text : OptionType::image;
    }
    return option;
}

Option Option::copyWith(const QString &newKey) const
{
    // Copying everything first keeps type and value, so sameAnswer() still holds between copy and
    // original.
    Option next = *this;
    next.key = newKey;
    return next;
}
