#pragma once

#include <QString>

// Small text rules shared by the screens and the state holders.

// The first run of decimal digits of a text as a number; -1 when the text has none
// ("11_science" gives 11, "Class 9" gives 9).
int extractInteger(const QString &text);

// The id with every "_" replaced by a blank, its first character upper-cased and the rest
// lower-cased ("social_science" gives "Social science").
QString getTitleFromID(const QString &id);

// The first character upper-cased and the rest lower-cased; the empty text unchanged.
QString capitalize(const QString &text);
