#pragma once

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
    Q_PROPERTY(QString fontFamily MEMBER m_fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily MEMBER m_iconFontFamily CONSTANT)
public:
    explicit Theme(QObject *parent = nullptr);

    static constexpr QRgb kSeed = 0xFF0077FF;
    // A colour of the seed's hue at the given tone (0 black … 100 white) and saturation.
    static QColor tone(QColor seed, double lightness, double saturationScale = 1.0);

    // Loads the fonts shipped with the program (Inter, a Devanagari face, the Material icons) and
    // makes Inter, with Devanagari after it, the application's font.
    static void installFonts();

private:
    QColor m_seed, m_primary, m_onPrimary, m_primaryContainer, m_onPrimaryContainer, m_secondary,
        m_secondaryContainer, m_surface, m_surfaceVariant, m_onSurface, m_onSurfaceVariant, m_outline,
        m_error, m_blue, m_darkText, m_greyText, m_lightGrey, m_borderGrey;
    QString m_fontFamily = QStringLiteral("Inter");
    QString m_iconFontFamily = QStringLiteral("Material Icons");
};
