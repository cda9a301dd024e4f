#pragma once

#include <QString>

// The data files of the drive's data folder: the catalogue (boards, classes, languages, streams,
// subjects, the drive's language), the class files, the class search files, the question banks
// and the how-the-app-works pages, all plain JSON.
namespace CatalogueFiles {

struct Counts {
    int classFiles = 0;
    int items = 0;          // content items across all class files
    int practiceTopics = 0;
    int questions = 0;
};

Counts writeAll(const QString &dataFolder);

} // namespace CatalogueFiles
