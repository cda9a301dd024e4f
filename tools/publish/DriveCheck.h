#pragma once

#include "Publisher.h"

#include <QString>

#include <vector>

namespace Publish {

struct Problem {
    enum class Level { error, warning };
    Level level;
    QString text;

    // "error: …" or "warning: …", one line.
    QString line() const;
};

// Checks a drive (the folder holding .Tarsel_content) made for `secrets`. Data files and records
// are read with the program's own readers (the data file size cap and cipher, Subject::fromJson
// for subject records, Content::fromJSON for every object carrying a content link), so the check
// and the program never disagree about a record.
// - errors: no content root or marker; a data file of the fixed names missing; a data file that
//   does not decrypt or is not a JSON object; a missing class file; a class file without the
//   class it is expected for; a subject or item record the program cannot read; a content link
//   (offlineLink, offlineThumbnail, subject picture) that leaves the drive by its text or through
//   a symbolic link; an offlineLink whose file no media, book or simulation folder holds; a media
//   file not in the media format or made with another pass phrase.
// - warnings: a missing search index or question bank of an expected class; a missing thumbnail
//   or subject picture (the screens show a placeholder).
// The classes expected are those the catalogue lists: every class under
// allsubjects.txt → board → language → "subjects", each needing "Class<class><language>.txt"
// that holds board → language → class, and its search and question files.
std::vector<Problem> checkDrive(const QString &driveFolder, const DriveSecrets &secrets);

} // namespace Publish
