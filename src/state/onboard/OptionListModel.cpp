/*
 * Flattens whichever record type an option list holds into rows of seven cells for the screens.
 * The overload of rowOf picked for the record type fills the cells, leaving blank those the type
 * has no value for.
 */
#include "state/onboard/OptionListModel.h"

#include "state/onboard/OptionRules.h"
#include "util/AssetBundle.h"

#include <QColor>

namespace {

// A picture the program's assets do not hold is left out rather than drawn as a broken image.
QString shownIcon(const QString &icon)
{
    // Web addresses skip the asset check, which would find no such file.
    if (icon.isEmpty() || icon.contains(QLatin1String("http")) || AssetBundle::exists(icon))
        return icon;
    return {};
}

// 0, the default of the colour fields, means no colour and becomes an invalid QVariant.
QVariant colour(QRgb rgba) { return rgba == 0 ? QVariant() : QVariant(QColor::fromRgba(rgba)); }

QVariantList rowOf(const RadioOption &o)
{
    // Cells go by position: their order must match the role names given to the constructor.
    return {o.id, o.name, QString(), QString(), shownIcon(o.icon), colour(o.checkColor), colour(o.borderColor)};
}
QVariantList rowOf(const ClassData &c) { return {c.id, c.name, QString(), QString(), QString(), QVariant(), QVariant()}; }
QVariantList rowOf(const RadioOptionV &o)
{
    return {o.id, o.name, o.shortName, OptionRules::boardLabel(o.shortName), o.icon, QVariant(), QVariant()};
}

} // namespace

OptionListModel::OptionListModel(QObject *parent)
    : ListModelBase({"optionId", "name", "shortName", "boardLabel", "icon", "checkColor", "borderColor"}, parent)
{
}

void OptionListModel::setOptions(const OptionList &options)
{
    // Stored before the rows are replaced, so lookups by id already answer from the new list.
    m_options = options;
    QList<QVariantList> rows;
    std::visit(
        [&rows](const auto &list) {
            for (const auto &option : list)
                rows.append(rowOf(option));
        },
        options.items());
    replaceRows(std::move(rows));
}

#include "moc_OptionListModel.cpp"
