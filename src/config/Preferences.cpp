/*
 * Wraps a QSettings ini store behind text-only reads and writes.
 */
#include "config/Preferences.h"

#include "util/Failure.h"

Preferences::Preferences()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("velmora"), QStringLiteral("velmora")))
{
    // Only an access error stops construction; main() then ends the program with code 1. The
    // constructor taking a file path makes no such check.
    if (m_settings->status() == QSettings::AccessError)
        throw Failure(QStringLiteral("The preferences store cannot be opened: %1").arg(m_settings->fileName()));
}

Preferences::Preferences(const QString &iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

QString Preferences::getString(const QString &key) const { return m_settings->value(key).toString(); }

bool Preferences::contains(const QString &key) const { return m_settings->contains(key); }

void Preferences::setString(const QString &key, const QString &value)
{
    m_settings->setValue(key, value);
    // Writes the change out now instead of leaving it to QSettings' own later sync.
    m_settings->sync();
}
