/*
 * Converts subjects and extra-content tiles to the maps that QML and routes carry, and back. A
 * tile's map nests its subject's map, so both directions go through the subject functions below.
 * Texts derived from other fields, the tile name and the count line, are written out but not read
 * back.
 */
#include "state/dashboard/ExtraContent.h"

#include "util/Failure.h"
#include "util/HexColor.h"
#include "util/Log.h"
#include "util/text/TextUtils.h"

#include <QColor>

QVariantMap subjectToVariant(const Subject &subject)
{
    return {{QStringLiteral("icon"), subject.icon},
            {QStringLiteral("name"), subject.name},
            {QStringLiteral("shortName"), subject.shortName},
            {QStringLiteral("id"), subject.id},
            {QStringLiteral("color"), HexColor::toHex(subject.color)},
            {QStringLiteral("tileName"), capitalize(subject.shortName)}};
}

Subject subjectFromVariant(const QVariantMap &map)
{
    Subject subject;
    subject.icon = map.value(QStringLiteral("icon")).toString();
    subject.name = map.value(QStringLiteral("name")).toString();
    subject.shortName = map.value(QStringLiteral("shortName")).toString();
    subject.id = map.value(QStringLiteral("id")).toString();
    const QVariant color = map.value(QStringLiteral("color"));
    try {
        // QML may hand the colour back as a colour value instead of text, so both forms are taken.
        // When fromHex throws, the assignment does not happen and the subject keeps its default
        // colour.
        subject.color = color.typeId() == QMetaType::QColor ? color.value<QColor>().rgba() : HexColor::fromHex(color.toString());
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Subject" << subject.id << "carries no usable colour -" << failureText(e);
    }
    return subject;
}

QString ExtraContent::countLine() const
{
    // Two digits is a minimum: a count of 0 gives "00", and 123 is not cut.
    return QStringLiteral("%1 %2").arg(count, 2, 10, QLatin1Char('0')).arg(countLabel);
}

QVariantMap ExtraContent::toVariant() const
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("subject"), subjectToVariant(subject)},
            {QStringLiteral("categoryId"), categoryId},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("count"), count},
            {QStringLiteral("countLabel"), countLabel},
            {QStringLiteral("countLine"), countLine()}};
}

ExtraContent ExtraContent::fromVariant(const QVariantMap &map)
{
    // The values go by position and must follow the order of the struct's fields; as most are
    // strings, two swapped ones would still compile. A missing key gives an empty text or a count
    // of 0.
    return ExtraContent{map.value(QStringLiteral("name")).toString(),
                        subjectFromVariant(map.value(QStringLiteral("subject")).toMap()),
                        map.value(QStringLiteral("categoryId")).toString(),
                        map.value(QStringLiteral("icon")).toString(),
                        map.value(QStringLiteral("count")).toInt(),
                        map.value(QStringLiteral("countLabel")).toString()};
}
