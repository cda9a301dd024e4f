/*
 * Hands back the default text passed in, whatever the key.
 */
#include "util/constants/Bilingual.h"

QCoro::Task<> Bilingual::init()
{
    co_return;
}

QString Bilingual::userLang() { return {}; }

QString Bilingual::text(const char *, const QString &defaultText) { return defaultText; }
