#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <variant>

// The option records of the onboarding choices and the rules that build their lists from the
// content drive's catalogue (offline) and from the profile and content service (online).

// An offline board, language or stream.
struct RadioOption {
    QString id;
    QString icon; // asset path, or "" for none
    QRgb checkColor = 0;
    QString name; // the label shown
    QRgb borderColor = 0;
    QVariantMap toVariant() const;
    bool operator==(const RadioOption &) const = default;
};

// An offline class.
struct ClassData {
    QString id;
    QString name;
    QVariantMap toVariant() const;
    bool operator==(const ClassData &) const = default;
};

// Any online option, as the service describes it.
struct RadioOptionV {
    QString icon; // web address of the tile picture
    QString id;
    int index = 0; // order key
    QString name;
    QString shortName; // label of board tiles
    // From one option object of the service: "icon", "id", "name", "short_name" ("" when absent)
    // and "index" read as an integer from its text form (0 when absent or not a number).
    static RadioOptionV fromJson(const boost::json::object &object);
    QVariantMap toVariant() const;
    bool operator==(const RadioOptionV &) const = default;
};

// One cell of the offline class grid.
struct GridOption {
    QString id;
    QString label;
    QVariantMap toVariant() const;
};

// A loaded option list: offline boards, languages and streams as RadioOption, offline classes as
// ClassData, every online list as RadioOptionV.
class OptionList {
public:
    using Items = std::variant<QList<RadioOption>, QList<ClassData>, QList<RadioOptionV>>;

    OptionList() = default;
    OptionList(Items items) : m_items(std::move(items)) {}

    const Items &items() const { return m_items; }
    template <class T>
    const QList<T> *as() const { return std::get_if<QList<T>>(&m_items); }

    bool isOnline() const { return std::holds_alternative<QList<RadioOptionV>>(m_items); }
    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    QStringList ids() const;
    bool contains(const QString &id) const { return ids().contains(id); }
    // The name of the option with this id; "" when there is none.
    QString nameOf(const QString &id) const;

    // What the screens read: the records as maps, in list order.
    QVariantList toVariant() const;
    // The cells of the class grid (offline classes); empty for the other lists.
    QVariantList gridOptions() const;

private:
    Items m_items;
};

namespace OnboardOptions {

// "Boards" → language: objects with "id" and "name"; labels by the board label rule, blue.
QList<RadioOption> offlineBoards(const boost::json::array &boards);
// Objects with "id" and "name", catalogue order.
QList<ClassData> offlineClasses(const boost::json::array &classes);
// Texts "<id>-<label>": the language's picture and colours.
QList<RadioOption> offlineLanguages(const boost::json::array &entries);
// Objects with "id" (the class in front), "name" and "offlineicon".
QList<RadioOption> offlineStreams(const boost::json::array &streams);

// The service's "data" object: sorted by index, then the board "cbse" taken out and put first.
QList<RadioOptionV> onlineBoards(const boost::json::object &data);
// The service's "data" object, sorted by index.
QList<RadioOptionV> onlineClasses(const boost::json::object &data);
// The service's "data" object, in answer order.
QList<RadioOptionV> onlineLanguages(const boost::json::object &data);
// The service's "data" array, in answer order.
QList<RadioOptionV> onlineStreams(const boost::json::array &data);

} // namespace OnboardOptions
