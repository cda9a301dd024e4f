#pragma once

#include <QString>

// Process-wide constants of the application.
namespace Constants {

// The path separator with which every file path is joined: the platform's own ("\" on Windows,
// "/" elsewhere). Set once by Environment::loadEnvironment.
const QString &sp();
void setSp(const QString &separator);

// The native separator of this platform.
QString nativeSeparator();

// Joins parts with sp(), without adding or removing separators inside the parts.
QString joinPath(std::initializer_list<QString> parts);

} // namespace Constants
