/*
 * Loads an SVG into one renderer, derives the item's implicit size from the drawing and the scale,
 * and paints within the item's bounds, keeping the proportions.
 */
#include "state/shell/SvgPicture.h"

#include "util/AssetBundle.h"
#include "util/Log.h"

#include <QPainter>

SvgPicture::SvgPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    m_renderer.setAspectRatioMode(Qt::KeepAspectRatio);
}

void SvgPicture::setAssetPath(const QString &assetPath)
{
    if (assetPath == m_assetPath)
        return;
    m_assetPath = assetPath;
    if (!m_renderer.load(AssetBundle::path(assetPath)))
        qCWarning(lcUi).noquote() << "SVG not readable:" << assetPath;
    updateImplicitSize();
    update();
    Q_EMIT assetPathChanged();
}

void SvgPicture::setAssetScale(qreal assetScale)
{
    if (qFuzzyCompare(assetScale, m_assetScale))
        return;
    m_assetScale = assetScale;
    // The scale reaches the picture only through the implicit size: at 0.5, a drawing of 100 by 40
    // asks for 50 by 20. paint itself does not read it.
    updateImplicitSize();
    Q_EMIT assetScaleChanged();
}

void SvgPicture::paint(QPainter *painter)
{
    if (m_renderer.isValid())
        m_renderer.render(painter, boundingRect());
}

void SvgPicture::updateImplicitSize()
{
    const QSizeF size = m_renderer.isValid() ? QSizeF(m_renderer.defaultSize()) * m_assetScale : QSizeF();
    setImplicitSize(size.width(), size.height());
}

#include "moc_SvgPicture.cpp"
