/*
 * Converts catalogue and service JSON into typed option lists, and OptionList gives callers one
 * way to read them whichever option type they hold. Offline converters build RadioOption or
 * ClassData entries and take colours, icons and labels from OptionRules; online converters build
 * RadioOptionV entries through fromJson(). Entries of the wrong JSON type are logged and dropped,
 * while absent fields become empty text, so a converter returns a shorter list rather than
 * failing. The toVariant() methods then turn the options into maps with named keys.
 */
#include "state/onboard/OnboardOptions.h"

#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"
#include "state/onboard/OptionRules.h"

#include <algorithm>

namespace {

namespace json = boost::json;

// A member in its text form: a text as it is, a number or a flag as written in JSON, "" when the
// member is absent or null.
QString textOf(const json::object &object, std::string_view key)
{
    const auto *value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    if (const auto *text = value->if_string())
        return Json::toQString(*text);
    // Nested values count as absent, so no raw JSON ends up in an id or a name.
    if (value->is_object() || value->is_array())
        return {};
    // Only numbers and flags get this far: 3 gives "3". Texts had to be handled above, as
    // serializing one would put quotes around it.
    return Json::serialize(*value);
}

// The entries of a catalogue list that are objects; anything else in the list is left out with a
// log line, so one damaged entry does not hide the others.
template <class Fn>
void forEachObject(const json::array &list, const char *what, Fn &&fn)
{
    for (const auto &entry : list) {
        if (const auto *object = entry.if_object())
            fn(*object);
        else
            qCWarning(lcContent).noquote() << "Left out a" << what << "entry that is not an object";
    }
}

// The member keys of data are ignored; an option is known by its own "id". Options keep the order
// of the members, which is the final order for languages.
QList<RadioOptionV> optionsOf(const json::object &data)
{
    QList<RadioOptionV> options;
    for (const auto &member : data) {
        if (const auto *object = member.value().if_object())
            options.append(RadioOptionV::fromJson(*object));
        else
            qCWarning(lcApi).noquote() << "Left out an option that is not an object";
    }
    return options;
}

void sortByIndex(QList<RadioOptionV> &options)
{
    // Stable, so options with the same index keep the order in which the service sent them.
    std::stable_sort(options.begin(), options.end(),
                     [](const RadioOptionV &a, const RadioOptionV &b) { return a.index < b.index; });
}

QVariantMap radioMap(const RadioOption &o)
{
    return {{QStringLiteral("id"), o.id},
            {QStringLiteral("icon"), o.icon},
            {QStringLiteral("checkColor"), o.checkColor},
            {QStringLiteral("name"), o.name},
            {QStringLiteral("borderColor"), o.borderColor}};
}

} // namespace

QVariantMap RadioOption::toVariant() const { return radioMap(*this); }

QVariantMap ClassData::toVariant() const { return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}}; }

QVariantMap GridOption::toVariant() const { return {{QStringLiteral("id"), id}, {QStringLiteral("label"), label}}; }

RadioOptionV RadioOptionV::fromJson(const json::object &object)
{
    bool ok = false;
    // Going through text accepts both 2 and "2". A missing or unreadable index becomes 0, which
    // sorts ahead of 1.
    const int index = textOf(object, "index").toInt(&ok);
    // The values are positional and must follow the order in which RadioOptionV takes them.
    return {textOf(object, "icon"), textOf(object, "id"), ok ? index : 0, textOf(object, "name"),
            textOf(object, "short_name")};
}

QVariantMap RadioOptionV::toVariant() const
{
    return {{QStringLiteral("icon"), icon},
            {QStringLiteral("id"), id},
            {QStringLiteral("index"), index},
            {QStringLiteral("name"), name},
            {QStringLiteral("shortName"), shortName}};
}

qsizetype OptionList::size() const
{
    return std::visit([](const auto &list) { return list.size(); }, m_items);
}

QStringList OptionList::ids() const
{
    // The visitor is compiled for each list type that OptionList can hold, so a new option type
    // needs an id member, and for the methods below also name and toVariant().
    return std::visit(
        [](const auto &list) {
            QStringList ids;
            for (const auto &option : list)
                ids.append(option.id);
            return ids;
        },
        m_items);
}

QString OptionList::nameOf(const QString &id) const
{
    return std::visit(
        [&id](const auto &list) {
            // The first match wins if an id occurs twice, and an unknown id gives an empty name.
            // OnboardChoice::store() saves this text as the stream's name.
            for (const auto &option : list)
                if (option.id == id)
                    return option.name;
            return QString();
        },
        m_items);
}

QVariantList OptionList::toVariant() const
{
    return std::visit(
        [](const auto &list) {
            QVariantList maps;
            for (const auto &option : list)
                maps.append(option.toVariant());
            return maps;
        },
        m_items);
}

QVariantList OptionList::gridOptions() const
{
    QVariantList cells;
    // Only the offline class list holds ClassData; for the other lists, online classes included,
    // the result is empty.
    if (const auto *classes = as<ClassData>())
        for (const auto &c : *classes)
            cells.append(GridOption{c.id, c.name}.toVariant());
    return cells;
}

namespace OnboardOptions {

QList<RadioOption> offlineBoards(const json::array &boards)
{
    QList<RadioOption> options;
    forEachObject(boards, "board", [&](const json::object &board) {
        options.append({textOf(board, "id"), QString(), OptionRules::kBoardColor,
                        OptionRules::boardLabel(textOf(board, "name")), OptionRules::kBoardColor});
    });
    return options;
}

QList<ClassData> offlineClasses(const json::array &classes)
{
    QList<ClassData> options;
    forEachObject(classes, "class", [&](const json::object &c) { options.append({textOf(c, "id"), textOf(c, "name")}); });
    return options;
}

QList<RadioOption> offlineLanguages(const json::array &entries)
{
    QList<RadioOption> options;
    for (const auto &entry : entries) {
        const auto *text = entry.if_string();
        if (!text) {
            qCWarning(lcContent).noquote() << "Left out a language entry that is not a text";
            continue;
        }
        const QString pair = Json::toQString(*text);
        // An entry is split at its first hyphen: "a-b-c" gives the id "a" and the label "b-c".
        // Without a hyphen the whole text is the id and the label is empty.
        const QString id = pair.section(QLatin1Char('-'), 0, 0);
        const QString label = pair.section(QLatin1Char('-'), 1);
        const QRgb colour = OptionRules::languageColor(id);
        options.append({id, OptionRules::languageIcon(id), colour, label, colour});
    }
    return options;
}

QList<RadioOption> offlineStreams(const json::array &streams)
{
    QList<RadioOption> options;
    forEachObject(streams, "stream", [&](const json::object &stream) {
        // The converted id is the one to keep in the option, since OnboardCubit::update() puts the
        // class number and "_" in front of it when storing: "science" becomes "11_science".
        const QString id = OptionRules::streamIdWithoutClass(textOf(stream, "id"));
        const auto colours = OptionRules::fetchStreamColorFromID(id);
        options.append({id, OptionRules::streamIcon(textOf(stream, "offlineicon")), colours.checkColor,
                        textOf(stream, "name"), colours.borderColor});
    });
    return options;
}

QList<RadioOptionV> onlineBoards(const json::object &data)
{
    QList<RadioOptionV> options = optionsOf(data);
    sortByIndex(options);
    const auto cbse = std::find_if(options.begin(), options.end(),
                                   [](const RadioOptionV &o) { return o.id == QLatin1String("cbse"); });
    // Moves "cbse" to the front and shifts those before it by one, so a, b, cbse, d becomes cbse,
    // a, b, d. Without the check, cbse + 1 would step past the end of the list.
    if (cbse != options.end())
        std::rotate(options.begin(), cbse, cbse + 1);
    return options;
}

QList<RadioOptionV> onlineClasses(const json::object &data)
{
    QList<RadioOptionV> options = optionsOf(data);
    sortByIndex(options);
    return options;
}

// Not sorted: the index is read into each option but does not affect the order here.
QList<RadioOptionV> onlineLanguages(const json::object &data) { return optionsOf(data); }

QList<RadioOptionV> onlineStreams(const json::array &data)
{
    QList<RadioOptionV> options;
    // Ids stay as the service sends them, without the conversion that offlineStreams() applies,
    // and the list keeps the service's order.
    forEachObject(data, "stream", [&](const json::object &o) { options.append(RadioOptionV::fromJson(o)); });
    return options;
}

} // namespace OnboardOptions
