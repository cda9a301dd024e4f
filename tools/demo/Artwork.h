#pragma once

#include "Curriculum.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>

class QDir;
class QPainter;

// The drive's pictures, drawn with QPainter: subject tiles, list thumbnails, book and audio
// covers, simulation tiles, partner logos and question pictures. Texts use the fonts built into
// the generator, so the pictures come out the same on every machine.
namespace Artwork {

// Loads the built-in Latin and Devanagari fonts; call once before drawing text.
void loadFonts();
// Latin text in Inter, Devanagari in Lohit Devanagari. The sample text decides which of the two
// leads: a font that cannot shape a script is asked first otherwise, and Qt complains about it.
QFont font(int pixelSize, bool bold = false, const QString &sample = {});

// Draws a subject's glyph in white (or the given colour) centred in the box.
void drawGlyph(QPainter &painter, Curriculum::Glyph glyph, const QRectF &box, const QColor &color = Qt::white);

// Writes every picture below the content root; returns the number of pictures.
int writeAll(const QDir &contentRoot);

} // namespace Artwork
