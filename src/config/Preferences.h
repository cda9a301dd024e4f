#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The preferences store: named text values kept by the platform for this user (on Linux the
// ini file ~/.config/velmora/velmora.conf). The program only reads "instpath"; an installer
// writes it.
class Preferences {
public:
    // The user's store of the platform.
    Preferences();
    // A store kept in the given ini file (tests, tools).
    explicit Preferences(const QString &iniFile);

    QString getString(const QString &key) const; // "" when absent
    bool contains(const QString &key) const;
    void setString(const QString &key, const QString &value);

    static inline const QString kInstallationPath = QStringLiteral("instpath");

private:
    std::unique_ptr<QSettings> m_settings;
};
