#pragma once

#include <QQuickPaintedItem>
#include <QString>
#include <QSvgRenderer>
#include <QtQml/qqmlregistration.h>

// An SVG asset painted straight onto the window, at its declared size times `assetScale`. The
// window's first frame shows the program logo this way: a picture loaded the usual way (an
// Image) first opens every picture-format plugin Qt has, the PDF renderer's among them, and the
// first frame would wait for them.
class SvgPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString assetPath READ assetPath WRITE setAssetPath NOTIFY assetPathChanged)
    Q_PROPERTY(qreal assetScale READ assetScale WRITE setAssetScale NOTIFY assetScaleChanged)
public:
    explicit SvgPicture(QQuickItem *parent = nullptr);

    QString assetPath() const { return m_assetPath; }
    void setAssetPath(const QString &assetPath);
    qreal assetScale() const { return m_assetScale; }
    void setAssetScale(qreal assetScale);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void assetPathChanged();
    void assetScaleChanged();

private:
    void updateImplicitSize();

    QString m_assetPath;
    qreal m_assetScale = 1;
    QSvgRenderer m_renderer;
};
