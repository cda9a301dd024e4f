#pragma once

#include "state/QmlSingleton.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The program's light colour scheme, derived from the seed colour 0xFF0077FF, and the palette
// that the shared screen elements name. Screens take every colour from here.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(Theme)
    Q_PROPERTY(QColor seed MEMBER m_seed CONSTANT)
    Q_PROPERTY(QColor primary MEMBER m_primary CONSTANT)
    Q_PROPERTY(QColor onPrimary MEMBER m_onPrimary CONSTANT)
    Q_PROPERTY(QColor primaryContainer MEMBER m_primaryContainer CONSTANT)
    Q_PROPERTY(QColor onPrimaryContainer MEMBER m_onPrimaryContainer CONSTANT)
    Q_PROPERTY(QColor secondary MEMBER m_secondary CONSTANT)
    Q_PROPERTY(QColor secondaryContainer MEMBER m_secondaryContainer CONSTANT)
    Q_PROPERTY(QColor surface MEMBER m_surface CONSTANT)
    Q_PROPERTY(QColor surfaceVariant MEMBER m_surfaceVariant CONSTANT)
    Q_PROPERTY(QColor onSurface MEMBER m_onSurface CONSTANT)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER m_onSurfaceVariant CONSTANT)
    Q_PROPERTY(QColor outline MEMBER m_outline CONSTANT)
    Q_PROPERTY(QColor error MEMBER m_error CONSTANT)
    Q_PROPERTY(QColor blue MEMBER m_blue CONSTANT)
    Q_PROPERTY(QColor darkText MEMBER m_darkText CONSTANT)
    Q_PROPERTY(QColor greyText MEMBER m_greyText CONSTANT)
    Q_PROPERTY(QColor lightGrey MEMBER m_lightGrey CONSTANT)
    Q_PROPERTY(QColor borderGrey MEMBER m_borderGrey CONSTANT)
    // Fixed colours of particular elements, named after where they show.
    Q_PROPERTY(QColor white MEMBER m_white CONSTANT)
    Q_PROPERTY(QColor pageTint MEMBER m_pageTint CONSTANT)            // onboarding and registration pages
    Q_PROPERTY(QColor pageGrey MEMBER m_pageGrey CONSTANT)            // the content-path page
    Q_PROPERTY(QColor paleBlue MEMBER m_paleBlue CONSTANT)            // progress tracks, steps to come
    Q_PROPERTY(QColor skyBlue MEMBER m_skyBlue CONSTANT)              // the host-address page's top
    Q_PROPERTY(QColor mistBlue MEMBER m_mistBlue CONSTANT)            // the online onboarding picture panel
    Q_PROPERTY(QColor glowBlue MEMBER m_glowBlue CONSTANT)            // the glow behind the host-address card
    Q_PROPERTY(QColor clearWhite MEMBER m_clearWhite CONSTANT)        // where that glow fades out
    Q_PROPERTY(QColor shimmerBase MEMBER m_shimmerBase CONSTANT)      // placeholder shimmer, edges
    Q_PROPERTY(QColor shimmerMid MEMBER m_shimmerMid CONSTANT)
    Q_PROPERTY(QColor shimmerLight MEMBER m_shimmerLight CONSTANT)    // placeholder shimmer, crest
    Q_PROPERTY(QColor slideTrack MEMBER m_slideTrack CONSTANT)        // slide indicator bars
    Q_PROPERTY(QColor messageBar MEMBER m_messageBar CONSTANT)        // the message bar's background
    Q_PROPERTY(QColor requiredMark MEMBER m_requiredMark CONSTANT)    // the star of a required field
    Q_PROPERTY(QColor hintText MEMBER m_hintText CONSTANT)            // a text field's hint
    Q_PROPERTY(QColor videoBackdrop MEMBER m_videoBackdrop CONSTANT)  // behind a letterboxed video
    Q_PROPERTY(QString iconFontFamily MEMBER m_iconFontFamily CONSTANT)
public:
    explicit Theme(QObject *parent);

    static constexpr QRgb kSeed = 0xFF0077FF;
    // The tone of the seed's hue for text and filled controls (#0069E0).
    static constexpr double kTextTone = 44;
    // A colour of the seed's hue at the given tone (0 black … 100 white) and saturation.
    static QColor tone(QColor seed, double lightness, double saturationScale = 1.0);

    // The colour at an alpha of 0 … 255, as the screens give fills ("the colour at alpha 20").
    Q_INVOKABLE static QColor withAlpha(const QColor &colour, int alpha);

    // Loads the fonts shipped with the program (Inter, a Devanagari face, the Material icons) and
    // makes Inter, with Devanagari after it, the application's font.
    static void installFonts();

private:
    QColor m_seed, m_primary, m_onPrimary, m_primaryContainer, m_onPrimaryContainer, m_secondary,
        m_secondaryContainer, m_surface, m_surfaceVariant, m_onSurface, m_onSurfaceVariant, m_outline,
        m_error, m_blue, m_darkText, m_greyText, m_lightGrey, m_borderGrey;
    QColor m_white{0xFF, 0xFF, 0xFF};
    QColor m_pageTint = QColor::fromRgba(0xFFF6F8FB);
    QColor m_pageGrey = QColor::fromRgba(0xFFF4F5F7);
    QColor m_paleBlue = QColor::fromRgba(0xFFD1E6FF);
    QColor m_skyBlue = QColor::fromRgba(0xFFCFE4FF);
    QColor m_mistBlue = QColor::fromRgba(0xFFEAF3FF);
    QColor m_glowBlue = QColor::fromRgba(0x660077FF);
    QColor m_clearWhite = QColor::fromRgba(0x00FFFFFF);
    QColor m_shimmerBase = QColor::fromRgba(0xFFE0E0E0);
    QColor m_shimmerMid = QColor::fromRgba(0xFFEEEEEE);
    QColor m_shimmerLight = QColor::fromRgba(0xFFF5F5F5);
    QColor m_slideTrack = QColor::fromRgba(0xFFCCCDCF);
    QColor m_messageBar = QColor::fromRgba(0xFF323232);
    QColor m_requiredMark = QColor::fromRgba(0xFFE00000); // pure red is 4.0:1 on white, below AA
    QColor m_hintText = QColor::fromRgba(0xFF767676);     // the lightest grey with 4.5:1 on white
    QColor m_videoBackdrop = QColor::fromRgba(0xFF000000);
    QString m_iconFontFamily = QStringLiteral("Material Icons");
};
