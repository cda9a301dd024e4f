/*
 * Draws the pictures of the demo content with QPainter and writes them as PNG files. writeAll is
 * the way in: it walks the subjects, books, partners, question shapes and languages, has one
 * function draw each picture in memory, and hands the result to OutputFiles::writePng under a path
 * built from MediaPool, DriveLayout or QuestionBank. Subject pictures share drawGlyph, which
 * scales a symbol to the box it is given, so tile, cover and listing show the same sign. Text
 * needs the built-in fonts, so loadFonts has to run before writeAll, and fonts in turn need an
 * existing QGuiApplication.
 */
#include "Artwork.h"

#include "DriveLayout.h"
#include "MediaPool.h"
#include "OutputFiles.h"
#include "QuestionBank.h"

#include <QDir>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using Curriculum::Glyph;
using Curriculum::Lang;

namespace Artwork {

// addApplicationFont returns -1 when it cannot load a file. Stopping here keeps captions from
// being drawn silently in whatever font the system would substitute.
void loadFonts()
{
    for (const char *file : {":/fonts/Inter-Regular.otf", ":/fonts/Inter-Bold.otf", ":/fonts/Lohit-Devanagari.ttf"})
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
            throw std::runtime_error(std::string("cannot load the built-in font ") + file);
}

// One Devanagari character in sample, U+0900 to U+097F, is enough to put the Devanagari font
// first; the other family stays as fallback, so mixed text can draw on both. Sizes in pixels and
// no hinting keep text in proportion to the picture, whatever the screen's resolution.
QFont font(int pixelSize, bool bold, const QString &sample)
{
    const bool devanagari =
        std::any_of(sample.cbegin(), sample.cend(), [](QChar c) { return c.unicode() >= 0x0900 && c.unicode() <= 0x097F; });
    QFont f;
    f.setFamilies(devanagari ? QStringList{QStringLiteral("Lohit Devanagari"), QStringLiteral("Inter")}
                             : QStringList{QStringLiteral("Inter"), QStringLiteral("Lohit Devanagari")});
    f.setPixelSize(pixelSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

// Six cover colours the book, audio and listing pictures cycle through.
const QColor palette[] = {QColor(0x3F51B5), QColor(0x2E7D32), QColor(0xC2185B),
                          QColor(0xEF6C00), QColor(0x00897B), QColor(0x6A1B9A)};

QImage canvas(int width, int height, const QColor &fill = Qt::transparent)
{
    // A new QImage holds undefined pixels, so the fill is needed even for a transparent picture.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

void beginPainting(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// The gradient runs in the box's own coordinates, from a lighter tone at its top edge to a darker
// one at its bottom; outside the box the end colours go on.
QLinearGradient verticalGradient(const QRectF &box, const QColor &color)
{
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, color.lighter(125));
    gradient.setColorAt(1, color.darker(110));
    return gradient;
}

QPolygonF regularPolygon(const QPointF &centre, double radius, int sides, double startDegrees = -90)
{
    QPolygonF polygon;
    for (int i = 0; i < sides; ++i) {
        // Angles grow clockwise on screen because y points down, so the default -90 puts the first
        // corner straight above the centre: radius 72 gives (0, -72) from it. A hexagon started at
        // 0 has flat edges at top and bottom instead.
        const double a = (startDegrees + 360.0 * i / sides) * M_PI / 180.0;
        polygon << centre + QPointF(radius * std::cos(a), radius * std::sin(a));
    }
    return polygon;
}

} // namespace

void drawGlyph(QPainter &p, Glyph glyph, const QRectF &box, const QColor &color)
{
    // Pairs with the restore at the end, so the caller's pen, brush and font come back unchanged.
    p.save();
    // Sizes are fractions of the shorter side, so a symbol keeps its proportions in a box of any
    // shape: in the 144-pixel square of a subject tile the pen is 8.64 wide.
    const double s = std::min(box.width(), box.height());
    const QPointF c = box.center();
    QPen pen(color, s * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Arithmetic: {
        p.setFont(font(int(s * 0.32), true));
        const QRectF top(box.left(), box.top() + s * 0.08, box.width(), s * 0.4);
        const QRectF bottom(box.left(), box.top() + s * 0.52, box.width(), s * 0.4);
        p.drawText(top, Qt::AlignCenter, QString::fromUtf8("+  −"));
        p.drawText(bottom, Qt::AlignCenter, QString::fromUtf8("×  ÷"));
        break;
    }
    case Glyph::Atom:
        for (int angle : {0, 60, 120}) {
            // Without this inner save the rotations would add up: 0, 60 and then 180 degrees
            // instead of 120.
            p.save();
            p.translate(c);
            p.rotate(angle);
            p.drawEllipse(QPointF(0, 0), s * 0.42, s * 0.16);
            p.restore();
        }
        p.setBrush(color);
        p.drawEllipse(c, s * 0.07, s * 0.07);
        break;
    case Glyph::Flask: {
        QPainterPath flask;
        flask.moveTo(c + QPointF(-s * 0.1, -s * 0.4));
        flask.lineTo(c + QPointF(-s * 0.1, -s * 0.1));
        flask.lineTo(c + QPointF(-s * 0.34, s * 0.32));
        flask.quadTo(c + QPointF(-s * 0.36, s * 0.4), c + QPointF(-s * 0.26, s * 0.4));
        flask.lineTo(c + QPointF(s * 0.26, s * 0.4));
        flask.quadTo(c + QPointF(s * 0.36, s * 0.4), c + QPointF(s * 0.34, s * 0.32));
        flask.lineTo(c + QPointF(s * 0.1, -s * 0.1));
        flask.lineTo(c + QPointF(s * 0.1, -s * 0.4));
        p.drawPath(flask);
        p.drawLine(c + QPointF(-s * 0.16, -s * 0.4), c + QPointF(s * 0.16, -s * 0.4));
        // The pen is off so the liquid gets no outline of its own, and its upper corners keep just
        // inside the slanted walls: at 0.12 below the centre the wall is about 0.226 out, the
        // liquid 0.22.
        p.setPen(Qt::NoPen);
        QColor liquid = color;
        liquid.setAlphaF(0.55);
        p.setBrush(liquid);
        p.drawPolygon(QPolygonF{c + QPointF(-s * 0.22, s * 0.12), c + QPointF(s * 0.22, s * 0.12),
                                c + QPointF(s * 0.3, s * 0.34), c + QPointF(-s * 0.3, s * 0.34)});
        break;
    }
    case Glyph::Leaf: {
        QPainterPath leaf;
        leaf.moveTo(c + QPointF(-s * 0.34, s * 0.34));
        leaf.cubicTo(c + QPointF(-s * 0.4, -s * 0.2), c + QPointF(s * 0.1, -s * 0.4), c + QPointF(s * 0.38, -s * 0.38));
        leaf.cubicTo(c + QPointF(s * 0.4, s * 0.0), c + QPointF(s * 0.1, s * 0.4), c + QPointF(-s * 0.34, s * 0.34));
        p.drawPath(leaf);
        p.drawLine(c + QPointF(-s * 0.42, s * 0.42), c + QPointF(s * 0.2, -s * 0.2));
        break;
    }
    case Glyph::Letters:
        p.setFont(font(int(s * 0.5), true));
        p.drawText(box, Qt::AlignCenter, QStringLiteral("Aa"));
        break;
    case Glyph::Globe:
        p.drawEllipse(c, s * 0.4, s * 0.4);
        p.drawEllipse(c, s * 0.17, s * 0.4);
        p.drawLine(c + QPointF(-s * 0.4, 0), c + QPointF(s * 0.4, 0));
        p.drawLine(c + QPointF(-s * 0.34, -s * 0.2), c + QPointF(s * 0.34, -s * 0.2));
        p.drawLine(c + QPointF(-s * 0.34, s * 0.2), c + QPointF(s * 0.34, s * 0.2));
        break;
    case Glyph::Hourglass:
        p.drawLine(c + QPointF(-s * 0.3, -s * 0.4), c + QPointF(s * 0.3, -s * 0.4));
        p.drawLine(c + QPointF(-s * 0.3, s * 0.4), c + QPointF(s * 0.3, s * 0.4));
        // The corners go top left, top right, bottom left, bottom right, so the edges cross in the
        // centre and one polygon makes both triangles.
        p.drawPolygon(QPolygonF{c + QPointF(-s * 0.22, -s * 0.4), c + QPointF(s * 0.22, -s * 0.4),
                                c + QPointF(-s * 0.22, s * 0.4), c + QPointF(s * 0.22, s * 0.4)});
        break;
    case Glyph::Pillars:
        p.drawPolygon(QPolygonF{c + QPointF(-s * 0.4, -s * 0.18), c + QPointF(0, -s * 0.42),
                                c + QPointF(s * 0.4, -s * 0.18)});
        for (double x : {-0.26, 0.0, 0.26})
            p.drawLine(c + QPointF(s * x, -s * 0.1), c + QPointF(s * x, s * 0.28));
        p.drawLine(c + QPointF(-s * 0.42, s * 0.38), c + QPointF(s * 0.42, s * 0.38));
        break;
    case Glyph::Chart:
        p.drawLine(c + QPointF(-s * 0.4, s * 0.4), c + QPointF(s * 0.4, s * 0.4));
        p.setBrush(color);
        for (int i = 0; i < 3; ++i) {
            // Bars grow by 0.18 of the size: 0.25, 0.43 and 0.61. Subtracting h from a common base
            // line makes them stand on the same level.
            const double h = s * (0.25 + 0.18 * i);
            p.drawRect(QRectF(c.x() - s * 0.32 + i * s * 0.24, c.y() + s * 0.36 - h, s * 0.14, h));
        }
        break;
    }
    p.restore();
}

namespace {

QImage subjectTile(const Curriculum::Subject &subject)
{
    QImage image = canvas(256, 256);
    QPainter p(&image);
    beginPainting(p);
    const QRectF box(8, 8, 240, 240);
    p.setPen(Qt::NoPen);
    p.setBrush(verticalGradient(box, QColor(subject.color)));
    p.drawRoundedRect(box, 40, 40);
    drawGlyph(p, subject.glyph, box.adjusted(48, 48, -48, -48));
    return image;
}

QImage bookCover(const Curriculum::Subject &subject)
{
    QImage image = canvas(192, 256);
    QPainter p(&image);
    beginPainting(p);
    const QColor color(subject.color);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(4, 4, 184, 248), 10, 10);
    p.setBrush(color.darker(135));
    p.drawRect(QRectF(4, 14, 18, 228));
    drawGlyph(p, subject.glyph, QRectF(50, 36, 110, 110));
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRoundedRect(QRectF(40, 176, 130, 14), 7, 7);
    p.drawRoundedRect(QRectF(56, 200, 98, 10), 5, 5);
    return image;
}

QImage simulationTile(const Curriculum::Subject &subject)
{
    QImage image = canvas(256, 256);
    QPainter p(&image);
    beginPainting(p);
    const QRectF box(8, 8, 240, 240);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x263238));
    p.drawRoundedRect(box, 36, 36);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (int x = 40; x < 240; x += 32)
        p.drawLine(x, 20, x, 236);
    for (int y = 40; y < 240; y += 32)
        p.drawLine(20, y, 236, y);
    QPainterPath wave;
    for (int x = 24; x <= 232; x += 4) {
        // One full sine period over the 208 pixels from 24 to 232, swinging 34 around y 170. As y
        // points down, the curve dips first: at x 76 it is at 204.
        const QPointF point(x, 170 + 34 * std::sin((x - 24) / 208.0 * 2 * M_PI));
        x == 24 ? wave.moveTo(point) : wave.lineTo(point);
    }
    p.setPen(QPen(QColor(subject.color).lighter(160), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wave);
    drawGlyph(p, subject.glyph, QRectF(78, 28, 100, 100));
    return image;
}

QImage videoListing(const Curriculum::Subject &subject, int number)
{
    QImage image = canvas(240, 160);
    QPainter p(&image);
    beginPainting(p);
    QColor color(subject.color);
    // Each number turns the hue by 9 degrees so neighbouring listings differ; the remainder keeps
    // it below 360: hue 350 with number 2 gives 8. A grey, whose hue is -1, has saturation 0 and
    // stays grey.
    color = QColor::fromHsv((color.hsvHue() + number * 9) % 360, color.hsvSaturation(), color.value());
    const QRectF box(0, 0, 240, 160);
    p.setPen(Qt::NoPen);
    p.setBrush(verticalGradient(box, color));
    p.drawRoundedRect(box, 14, 14);
    drawGlyph(p, subject.glyph, QRectF(140, 50, 96, 96), QColor(255, 255, 255, 90));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(QPointF(120, 80), 30, 30);
    p.setBrush(color.darker(120));
    p.drawPolygon(QPolygonF{QPointF(110, 64), QPointF(110, 96), QPointF(137, 80)});
    p.setPen(Qt::white);
    p.setFont(font(22, true));
    p.drawText(QRectF(12, 8, 60, 30), Qt::AlignLeft | Qt::AlignVCenter, QString::number(number).rightJustified(2, '0'));
    return image;
}

QImage storyBook(int number)
{
    QImage image = canvas(150, 200);
    QPainter p(&image);
    beginPainting(p);
    // Numbers start at 1 and the six colours repeat, so number 7 gets the first colour again. A 0
    // would index before the array.
    const QColor color = palette[(number - 1) % 6];
    p.setPen(Qt::NoPen);
    QPainterPath cover;
    cover.addRoundedRect(QRectF(2, 2, 146, 196), 8, 8);
    p.setBrush(color);
    p.drawPath(cover);
    // The ellipses below reach past the cover, the left one to x -30; the clip cuts them at the
    // rounded edge.
    p.setClipPath(cover);
    p.setBrush(QColor(0xFFF3C4));
    p.drawEllipse(QPointF(40 + 12 * number, 52), 18, 18);
    p.setBrush(color.lighter(150));
    p.drawEllipse(QPointF(40, 170), 70, 46);
    p.setBrush(color.lighter(130));
    p.drawEllipse(QPointF(120, 176), 60, 40);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRoundedRect(QRectF(22, 92, 106, 12), 6, 6);
    p.drawRoundedRect(QRectF(36, 112, 78, 8), 4, 4);
    return image;
}

QImage audioBook(int number)
{
    QImage image = canvas(200, 200);
    QPainter p(&image);
    beginPainting(p);
    // Shifted against storyBook, so the same number has another colour there: number 1 takes the
    // fourth here and the first there.
    const QColor color = palette[(number + 2) % 6];
    p.setPen(Qt::NoPen);
    p.setBrush(verticalGradient(QRectF(0, 0, 200, 200), color));
    p.drawRoundedRect(QRectF(4, 4, 192, 192), 30, 30);
    p.setPen(QPen(Qt::white, 12, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Angles count in sixteenths of a degree, anticlockwise from three o'clock, so this is the
    // upper half of the circle: the headband between the two ear pieces.
    p.drawArc(QRectF(50, 46, 100, 100), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(40, 96, 26, 50), 10, 10);
    p.drawRoundedRect(QRectF(134, 96, 26, 50), 10, 10);
    p.setPen(QPen(QColor(255, 255, 255, 170), 5, Qt::SolidLine, Qt::RoundCap));
    // Two to four bars with heights that depend on the number. Number 1 gives three, starting at y
    // 122, 112 and 132 and all ending at 150.
    for (int i = 0; i < number % 3 + 2; ++i)
        p.drawLine(QPointF(84 + i * 12, 132 - 10 * ((i + number) % 3)), QPointF(84 + i * 12, 150));
    return image;
}

QImage partnerLogo(int number)
{
    // number must be 1 or 2, one for each name; writeAll's loop keeps to that.
    static const char *names[] = {"Sahyog Foundation", "Pragati Learning Trust"};
    QImage image = canvas(320, 96);
    QPainter p(&image);
    beginPainting(p);
    const QColor color = palette[number * 2 % 6];
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(regularPolygon(QPointF(48, 48), 34, number == 1 ? 6 : 5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(48, 48), 12, 12);
    p.setPen(color.darker(130));
    p.setFont(font(24, true));
    p.drawText(QRectF(96, 0, 224, 96), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
               QString::fromLatin1(names[number - 1]));
    return image;
}

// index is the position in QuestionBank::shapePictures, so the cases have to follow the order of
// the file names there. From 3 on it draws the pentagon, and the palette allows no index above 5.
QImage shapePicture(int index)
{
    QImage image = canvas(200, 200, Qt::white);
    QPainter p(&image);
    beginPainting(p);
    p.setPen(QPen(QColor(0x263238), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(palette[index].lighter(170));
    const QPointF c(100, 104);
    switch (index) {
    case 0:
        p.drawPolygon(regularPolygon(c, 72, 3));
        break;
    case 1:
        p.drawRect(QRectF(40, 44, 120, 120));
        break;
    case 2:
        p.drawEllipse(c, 66, 66);
        break;
    default:
        p.drawPolygon(regularPolygon(c, 70, 5));
        break;
    }
    return image;
}

QImage countSides(Lang lang)
{
    QImage image = canvas(320, 240, Qt::white);
    QPainter p(&image);
    beginPainting(p);
    p.setPen(QPen(QColor(0x263238), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xBBDEFB));
    // Starting at 0 degrees lays the hexagon flat; its lower edge is at about y 164, above the
    // caption box that begins at 186.
    p.drawPolygon(regularPolygon(QPointF(160, 100), 74, 6, 0));
    p.setPen(QColor(0x263238));
    const QString caption = lang == Lang::Hindi ? QString::fromUtf8("भुजाएँ गिनिए") : QStringLiteral("Count the sides");
    p.setFont(font(22, true, caption));
    p.drawText(QRectF(0, 186, 320, 44), Qt::AlignCenter, caption);
    return image;
}

QImage wellDone(Lang lang)
{
    QImage image = canvas(280, 120, Qt::white);
    QPainter p(&image);
    beginPainting(p);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, alternating between the outer radius 42 and the inner 18,
        // give a five-pointed star with a tip at the top.
        const double r = i % 2 ? 18 : 42;
        const double a = (-90 + 36 * i) * M_PI / 180;
        star << QPointF(60 + r * std::cos(a), 62 + r * std::sin(a));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFFC107));
    p.drawPolygon(star);
    p.setPen(QColor(0x1F8450));
    const QString praise = lang == Lang::Hindi ? QString::fromUtf8("शाबाश!") : QStringLiteral("Well done!");
    p.setFont(font(30, true, praise));
    p.drawText(QRectF(110, 0, 170, 120), Qt::AlignVCenter | Qt::AlignLeft, praise);
    return image;
}

} // namespace

int writeAll(const QDir &root)
{
    int count = 0;
    const auto put = [&](const QString &relative, const QImage &image) {
        OutputFiles::writePng(root.filePath(relative), image);
        ++count;
    };
    for (const auto &subject : Curriculum::subjects()) {
        put(MediaPool::subjectIcon(subject.id), subjectTile(subject));
        put(MediaPool::bookShelfIcon(subject.id), bookCover(subject));
        put(MediaPool::simulationIcon(subject.id), simulationTile(subject));
        for (int n = 1; n <= MediaPool::videoListingPictures; ++n)
            put(MediaPool::videoListingPicture(subject.id, n), videoListing(subject, n));
    }
    for (int n = 1; n <= MediaPool::bookPictures; ++n) {
        put(MediaPool::bookPicture(n), storyBook(n));
        put(MediaPool::audioBookPicture(n), audioBook(n));
    }
    for (int n = 1; n <= 2; ++n)
        put(DriveLayout::partnerLogos + "/partner_" + QString::number(n) + ".png", partnerLogo(n));
    for (int i = 0; i < QuestionBank::shapePictures.size(); ++i)
        put(DriveLayout::questionImagesShared + '/' + QuestionBank::shapePictures[i], shapePicture(i));
    // These pictures contain words, so each language gets its own under the same file name in its
    // own folder; the wordless shapes above are shared.
    for (Lang lang : Curriculum::kLanguages) {
        const QString folder =
            lang == Lang::Hindi ? DriveLayout::questionImagesHindi : DriveLayout::questionImagesEnglish;
        put(folder + '/' + QuestionBank::countSidesPicture, countSides(lang));
        put(folder + '/' + QuestionBank::wellDonePicture, wellDone(lang));
    }
    return count;
}

} // namespace Artwork
