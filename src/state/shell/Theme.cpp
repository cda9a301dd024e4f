/*
 * Computes the colour scheme once, in the constructor, by moving one seed colour to different
 * lightness and saturation values, with fixed colours beside it. Separately, installFonts
 * registers the shipped font files and sets the application's font; it needs a QGuiApplication to
 * exist already.
 */
#include "state/shell/Theme.h"

#include "util/AssetBundle.h"
#include "util/Log.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

QColor Theme::tone(QColor seed, double lightness, double saturationScale)
{
    // Only hue and saturation are taken from the seed; its lightness is replaced and the result is
    // opaque. kSeed has saturation 1, so lightness 42 with scale 0.35 gives 0.42 and 0.35.
    const QColor hsl = seed.toHsl();
    return QColor::fromHslF(hsl.hslHueF(), std::clamp(hsl.hslSaturationF() * saturationScale, 0.0, 1.0),
                            std::clamp(lightness / 100.0, 0.0, 1.0));
}

Theme::Theme(QObject *parent) : QObject(parent)
{
    const QColor seed = QColor::fromRgba(kSeed);
    m_seed = seed;
    // The seed itself gives white labels and blue text on white only 4.1:1; a little darker, the
    // same hue reaches WCAG AA's 4.5:1 on white and on the pale page tints (tst_theme_contrast).
    m_primary = tone(seed, kTextTone);
    m_onPrimary = Qt::white;
    m_primaryContainer = tone(seed, 92);
    m_onPrimaryContainer = tone(seed, 15);
    m_secondary = tone(seed, 42, 0.35);
    m_secondaryContainer = tone(seed, 90, 0.35);
    m_surface = Qt::white;
    m_surfaceVariant = tone(seed, 95, 0.15);
    m_onSurface = QColor::fromRgba(0xFF1A1C1E);
    m_onSurfaceVariant = tone(seed, 30, 0.12);
    m_outline = tone(seed, 50, 0.1);
    m_error = QColor::fromRgba(0xFFBA1A1A);
    // A copy, not a link: m_primary has to be set before this line.
    m_blue = m_primary;
    m_darkText = QColor::fromRgba(0xFF212121);
    m_greyText = QColor::fromRgba(0xFF666666);
    m_lightGrey = QColor::fromRgba(0xFFDEDEDE);
    m_borderGrey = QColor::fromRgba(0xFFE1E1E1);
}

QColor Theme::withAlpha(const QColor &colour, int alpha)
{
    QColor shaded = colour;
    // Values outside the range are pulled to its ends: 300 becomes 255, -5 becomes 0.
    shaded.setAlpha(std::clamp(alpha, 0, 255));
    return shaded;
}

void Theme::installFonts()
{
    const QDir fonts(AssetBundle::path(QStringLiteral("assets/fonts")));
    QStringList families;
    for (const auto &file : fonts.entryList({QStringLiteral("*.otf"), QStringLiteral("*.ttf")}, QDir::Files)) {
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(file));
        // A font that fails to load gives -1; it is logged and the loop goes on to the other
        // files.
        if (id < 0)
            qCWarning(lcUi).noquote() << "Font not loaded:" << file;
        else
            families += QFontDatabase::applicationFontFamilies(id);
    }
    QFont font(QStringLiteral("Inter"));
    // Inter has no Devanagari; Hindi texts fall through to the shipped Devanagari face.
    font.setFamilies({QStringLiteral("Inter"), QStringLiteral("Lohit Devanagari")});
    QGuiApplication::setFont(font);
    // The collected families serve only the log line, since the font above asks for its families
    // by fixed names.
    families.removeDuplicates();
    qCInfo(lcUi).noquote() << "Fonts:" << families.join(QStringLiteral(", "));
}

#include "moc_Theme.cpp"
