#pragma once

#include <QRgb>
#include <QString>

// How the onboarding choices are labelled and coloured. One function per rule, shared by the
// onboarding screens, the dashboard's choice dialogs and the dashboard chips.
namespace OptionRules {

// The blue of board options and of every selection mark without a colour of its own.
inline constexpr QRgb kBoardColor = 0xFF0077FF;
// Languages and streams the program has no colour for.
inline constexpr QRgb kFallbackColor = 0xFF666666;

// A catalogue board name as shown: a single word in capitals ("cbse" → "CBSE"), several words
// each with a capital initial and the rest lower-case, joined by single blanks
// ("andhra pradesh board" → "Andhra Pradesh Board").
QString boardLabel(const QString &name);

// The colour of a language option (its check mark and border).
QRgb languageColor(const QString &languageId);
// The picture of a language option: "assets/images/png/<id>_char.png"; "" when the id is no
// plain file name or the file leads out of the picture folder (ids come from the drive).
QString languageIcon(const QString &languageId);

// The drive writes stream ids with their class in front ("11_science"); the pupil's record keeps
// the stream alone ("science"): the first three characters go.
QString streamIdWithoutClass(const QString &driveStreamId);
// The picture of a stream option from the catalogue's "offlineicon" file name:
// "assets/images/png/<name>"; "" when the name is no plain file name (a path, a web address) or
// its file leads out of the picture folder through a symbolic link.
QString streamIcon(const QString &offlineIcon);

struct StreamColors {
    QRgb checkColor;
    QRgb backgroundColor;
    QRgb borderColor;
};
// The colours of a stream option: science blue, commerce green, arts orange, others grey.
StreamColors fetchStreamColorFromID(const QString &streamId);
// The stream's label (a static text); "" for a stream the program has no label for.
QString getStreamLabelFromID(const QString &streamId);

} // namespace OptionRules
