#pragma once

#include <QString>

// Builds the whole plain demo content drive below an output folder: the content root with its
// data folder, marker file and every media folder.
namespace DemoDrive {

// Writes the drive into outputFolder; prints a summary to standard output. Throws
// std::runtime_error with a message for the user when it cannot.
void build(const QString &outputFolder, const QString &ffmpeg);

} // namespace DemoDrive
