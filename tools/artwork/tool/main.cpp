/*
 * Command-line helper for making artwork, with three jobs chosen by the first argument: writing a
 * text's outline as path data to standard output, drawing an SVG into an image file, and saving
 * chosen frames of a Lottie animation as PNG. The job's result is the process exit code: 0 for
 * success and 1 for a failed load or save, while a wrong call gives 2. Only the frames job runs
 * the event loop, since it has to let the animation draw between grabs.
 */
#include <QFont>
#include <QRegularExpression>
#include <functional>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSvgRenderer>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

// Two decimals, then trailing zeros and a bare point are cut to keep the path short: 12.50 gives
// 12.5 and 3.00 gives 3. The fixed decimals keep whole numbers such as 100 intact, as their zeros
// stand before the point.
QString number(qreal v) { return QString::number(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))); }

// The outline of a text in a font as SVG path data, so pictures carry letters without fonts.
int glyph(const QString &family, int pixelSize, const QString &text, int weight)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement: d += QStringLiteral("M%1 %2").arg(number(e.x), number(e.y)); break;
        case QPainterPath::LineToElement: d += QStringLiteral("L%1 %2").arg(number(e.x), number(e.y)); break;
        case QPainterPath::CurveToElement: {
            // QPainterPath stores a cubic curve as three elements: this one holds the first
            // control point, the next two the second control point and the end. Hence the skip by
            // 2.
            const auto c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6").arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x), number(end.y));
            i += 2;
            break;
        }
        default: break;
        }
    }
    QTextStream(stdout) << number(box.x()) << ' ' << number(box.y()) << ' ' << number(box.width()) << ' '
                        << number(box.height()) << '\n' << d << '\n';
    return 0;
}

int render(const QString &in, const QString &out, int width, int height)
{
    QSvgRenderer renderer(in);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "not a valid SVG: %s\n", qPrintable(in));
        return 1;
    }
    // Fits the drawing inside the image without stretching it; what is left over stays
    // transparent.
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image.save(out) ? 0 : 1;
}

int frames(const QString &json, const QString &prefix, int size, const QList<int> &frameList)
{
    QQuickView view;
    view.setColor(Qt::white);
    view.resize(size, size);
    QQmlComponent component(view.engine());
    component.setData(QStringLiteral("import QtQuick\nimport Qt.labs.lottieqt\n"
                                     "LottieAnimation { width: %1; height: %1; autoPlay: false; source: \"%2\" }")
                          .arg(size).arg(QUrl::fromLocalFile(json).toString()).toUtf8(),
                      QUrl());
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    item->setParentItem(view.contentItem());
    view.show();
    int index = 0;
    int code = 0;
    // A std::function, so that the lambda can call itself by name. It and the timers capture
    // locals by reference, which holds because exec() below keeps this function from returning
    // until the last frame is done.
    std::function<void()> next = [&] {
        if (index >= frameList.size()) {
            QCoreApplication::exit(code);
            return;
        }
        const int frame = frameList[index];
        QMetaObject::invokeMethod(item, "gotoAndStop", Q_ARG(int, frame));
        QTimer::singleShot(400, [&, frame] {
            // A failed save is remembered for the exit code, but the other frames are still
            // written.
            if (!view.grabWindow().save(QStringLiteral("%1-%2.png").arg(prefix).arg(frame)))
                code = 1;
            ++index;
            next();
        });
    };
    // Leaves time for the animation to load before the first jump.
    QTimer::singleShot(500, next);
    return QGuiApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == QLatin1String("glyph"))
        return glyph(args[2], args[3].toInt(), args[4], args.size() > 5 ? args[5].toInt() : 400);
    if (args.size() >= 6 && args[1] == QLatin1String("render"))
        return render(args[2], args[3], args[4].toInt(), args[5].toInt());
    if (args.size() >= 6 && args[1] == QLatin1String("frames")) {
        QList<int> list;
        for (int i = 5; i < args.size(); ++i)
            list << args[i].toInt();
        return frames(args[2], args[3], args[4].toInt(), list);
    }
    std::fprintf(stderr, "usage: artwork-tool glyph|render|frames …\n");
    return 2;
}
