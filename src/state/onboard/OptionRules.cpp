#include "state/onboard/OptionRules.h"

#include "texts/Bilingual.h"
#include "util/AssetBundle.h"
#include "util/ContentLink.h"

#include <QStringList>

namespace OptionRules {

namespace {

bool isScience(const QString &streamId)
{
    return streamId == QLatin1String("nonmedical_medical") || streamId == QLatin1String("science");
}

// A picture of the program's own: a plain file name in the picture folder of the assets, whose
// file, where it exists, really lies there. The name comes from the drive's catalogue, so a path,
// a web address or a symbolic link out of the folder gives no picture ("").
QString pictureAsset(const QString &name)
{
    const QString folder = QStringLiteral("assets/images/png");
    if (!ContentLink::isPlainName(name) || ContentLink::locate(AssetBundle::path(folder), name) == ContentLink::Place::outside)
        return {};
    return folder + QLatin1Char('/') + name;
}

} // namespace

QString boardLabel(const QString &name)
{
    if (!name.trimmed().contains(QLatin1Char(' ')))
        return name.toUpper();
    QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (auto &word : words)
        word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(QLatin1Char(' '));
}

QRgb languageColor(const QString &languageId)
{
    if (languageId == QLatin1String("english"))
        return 0xFF22C59B;
    static const QStringList orange{
        QStringLiteral("hindi"),     QStringLiteral("kannada"), QStringLiteral("tamil"),  QStringLiteral("assamese"),
        QStringLiteral("malayalam"), QStringLiteral("telugu"),  QStringLiteral("bengali"),
    };
    return orange.contains(languageId) ? 0xFFFB9E36 : kFallbackColor;
}

QString languageIcon(const QString &languageId)
{
    return pictureAsset(languageId.isEmpty() ? QString() : languageId + QStringLiteral("_char.png"));
}

QString streamIdWithoutClass(const QString &driveStreamId) { return driveStreamId.mid(3); }

QString streamIcon(const QString &offlineIcon) { return pictureAsset(offlineIcon); }

StreamColors fetchStreamColorFromID(const QString &streamId)
{
    QRgb colour = kFallbackColor;
    if (isScience(streamId))
        colour = 0xFF3399FF;
    else if (streamId == QLatin1String("commerce"))
        colour = 0xFFD6EB84;
    else if (streamId == QLatin1String("arts"))
        colour = 0xFFFB9E36;
    return {colour, 0xFFFFFFFF, colour};
}

QString getStreamLabelFromID(const QString &streamId)
{
    if (isScience(streamId))
        return Bilingual::nonmedical();
    if (streamId == QLatin1String("commerce"))
        return Bilingual::commerce();
    if (streamId == QLatin1String("arts"))
        return Bilingual::arts();
    return {};
}

} // namespace OptionRules
