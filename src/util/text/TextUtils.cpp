/*
 * Text helpers that extract the first number from a text and turn ids into titles.
 */
#include "util/text/TextUtils.h"

int extractInteger(const QString &text)
{
    // "Class 12 B3" gives 12. A minus sign is skipped like a letter, so -1 can only mean that no
    // usable number was found.
    qsizetype start = 0;
    while (start < text.size() && !text.at(start).isDigit())
        ++start;
    if (start == text.size())
        return -1;
    qsizetype end = start;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    bool ok = false;
    const int value = text.mid(start, end - start).toInt(&ok);
    // A run too long for an int is not a class number either.
    return ok ? value : -1;
}

QString capitalize(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString getTitleFromID(const QString &id)
{
    // "light_AND_sound" becomes "Light and sound".
    QString title = id;
    title.replace(QLatin1Char('_'), QLatin1Char(' '));
    return capitalize(title);
}
