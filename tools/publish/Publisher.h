#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The content publisher's side of a content drive: turning a plain content folder into a drive
// the program reads, and checking a drive. Used by velmora-publish, the demo drive builder and
// the tests, so every drive is made the same way.
namespace Publish {

// The installation's secrets a drive is made for (its configuration's "decpass" and
// "initvector"), and whether its data files are encrypted at all ("is_encrypted").
struct DriveSecrets {
    QString passPhrase;
    QString initVector;
    bool encryptData = true;

    // From an installation's configuration file (configuration/debug.json); fails with a text.
    static DriveSecrets fromConfigFile(const QString &path);
};

// Folders of the content root whose files are media, served through the media service.
inline const QStringList kMediaFolders{QStringLiteral("videos"), QStringLiteral("audiobooks"),
                                       QStringLiteral("multimedia"), QStringLiteral("multimediaE"),
                                       QStringLiteral("multimediaEE")};

struct EncryptSummary {
    int dataFiles = 0;
    int mediaFiles = 0;
    int copiedFiles = 0;
};

// Copies the plain content root `plainRoot` (the folder holding offlinetab/, videos/, books/ …)
// to `driveFolder`/.Tarsel_content: every data file of offlinetab (its *.txt files but the
// marker) becomes the content cipher's text, every file below a media folder the media cipher's
// format, everything else is copied as it is. The same input gives the same bytes. The drive is
// built in a new folder beside the content root and put in its place only when complete (an old
// content root is removed only then), so a failed run leaves the drive folder as it was. Fails
// with a text when a data file is not a JSON object, the marker is missing, the plain folder and
// the content root overlap (compared on canonical paths, either inside the other), or the drive
// already has a content root (unless `replace`, which rebuilds it).
EncryptSummary encryptDrive(const QString &plainRoot, const QString &driveFolder, const DriveSecrets &secrets,
                            bool replace = false);

// The drive form of one data file: checks that it holds a JSON object, then encrypts it (or
// keeps it as it is when the drive's data files are plain).
QByteArray dataFileText(const QByteArray &json, const DriveSecrets &secrets);

} // namespace Publish
