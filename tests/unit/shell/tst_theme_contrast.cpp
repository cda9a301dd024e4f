#include "state/shell/Theme.h"

#include <QTest>

#include <cmath>

namespace {

// Relative luminance of an sRGB colour (WCAG 2.x).
double luminance(const QColor &colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor themeColour(const Theme &theme, const char *name)
{
    const QVariant value = theme.property(name);
    return value.canConvert<QColor>() ? value.value<QColor>() : QColor();
}

} // namespace

// The text colours of the screens against the backgrounds they are drawn on meet WCAG AA: 4.5:1
// for running text, 3:1 for large text and the edges of controls.
class TstThemeContrast : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void contrastMeetsAA_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("background");
        QTest::addColumn<double>("minimum");
        const double body = 4.5;
        struct Pair {
            const char *text, *background;
            double minimum;
        };
        const Pair pairs[] = {
            // Running text on pages, cards and the onboarding tints.
            {"darkText", "white", body}, {"darkText", "pageTint", body}, {"darkText", "pageGrey", body},
            {"darkText", "mistBlue", body}, {"darkText", "skyBlue", body}, {"darkText", "paleBlue", body},
            {"greyText", "white", body}, {"greyText", "pageTint", body}, {"greyText", "pageGrey", body},
            {"greyText", "mistBlue", body},
            // Links, chips and headings in blue; the required-field star; error texts.
            {"blue", "white", body}, {"blue", "pageTint", body}, {"blue", "pageGrey", body}, {"blue", "mistBlue", body},
            {"primary", "white", body}, {"requiredMark", "white", body}, {"requiredMark", "pageTint", body},
            {"error", "white", body}, {"hintText", "white", body},
            // Labels on filled buttons and the message bar.
            {"white", "blue", body}, {"onPrimary", "primary", body}, {"white", "messageBar", body},
            {"onPrimaryContainer", "primaryContainer", body}, {"onSurface", "surface", body},
            {"onSurfaceVariant", "surfaceVariant", body}, {"secondary", "white", body},
        };
        for (const auto &pair : pairs)
            QTest::addRow("%s on %s", pair.text, pair.background) << QByteArray(pair.text) << QByteArray(pair.background) << pair.minimum;
    }

    void contrastMeetsAA()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, background);
        QFETCH(double, minimum);
        const Theme theme(nullptr);
        const QColor fore = themeColour(theme, text.constData()), back = themeColour(theme, background.constData());
        QVERIFY2(fore.isValid() && back.isValid(), "no such colour in the theme");
        const double ratio = contrast(fore, back);
        QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1 %2 on %3 %4: %5:1, wanted %6:1")
                                                  .arg(QString::fromLatin1(text), fore.name(), QString::fromLatin1(background),
                                                       back.name())
                                                  .arg(ratio, 0, 'f', 2)
                                                  .arg(minimum)));
    }

    // The formula itself, on the two known end points and a published pair.
    void contrastFormula()
    {
        QCOMPARE(contrast(Qt::black, Qt::white), 21.0);
        QCOMPARE(contrast(Qt::white, Qt::white), 1.0);
        QCOMPARE(std::round(contrast(QColor(0x76, 0x76, 0x76), Qt::white) * 100) / 100, 4.54);
    }
};

QTEST_GUILESS_MAIN(TstThemeContrast)
#include "tst_theme_contrast.moc"
