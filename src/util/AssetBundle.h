#pragma once

#include <QString>
#include <QUrl>

// The application's asset folder: the folder beside the program that holds "assets/…" and
// "configuration/…". An installer may replace any file in it without rebuilding the program.
// The folder is found from the program's own location; VELMORA_ASSET_DIR overrides it (tests,
// tools run from the build tree).
namespace AssetBundle {

QString root();
void setRootForTesting(const QString &root); // empty text: back to the default
// Absolute path of an asset given by its relative name, e.g. "configuration/debug.json".
QString path(const QString &relative);
// file: URL of an asset, for images and animations shown by the screens.
QUrl url(const QString &relative);
bool exists(const QString &relative);
// The whole asset as UTF-8 text; fails with a text naming the asset when it cannot be read.
QString loadString(const QString &relative);

} // namespace AssetBundle
