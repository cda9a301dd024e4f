#pragma once

#include <QString>
#include <QUrl>

// The application's asset folder, which holds "assets/…", and its configuration folder, which
// holds "configuration/…". An installer may replace any file in them without rebuilding the
// program. Both are found from the program's own location:
//  - the build tree (and any folder-style installation): both beside the program,
//    "<bin>/assets", "<bin>/configuration";
//  - a system installation (<prefix>/bin/velmora, nothing beside it): the assets in
//    "<prefix>/share/velmora", the configuration in the system configuration folder,
//    "/etc/velmora" for the prefix /usr (also below a staging root: "<root>/usr" → "<root>/etc").
// VELMORA_ASSET_DIR (tests, tools run from the build tree) or setRootForTesting names one folder
// that holds both, as the build tree does.
namespace AssetBundle {

// Where an installation keeps its assets and its configuration.
struct Layout {
    QString assetRoot;
    QString configurationRoot;
};
// The layout of the installation whose programs live in programDir.
Layout locate(const QString &programDir);

QString root();
QString configurationRoot();
void setRootForTesting(const QString &root); // empty text: back to the default
// Absolute path of an asset given by its relative name, e.g. "assets/fonts/Inter-Regular.otf";
// a name below "configuration/" is looked up in the configuration folder.
QString path(const QString &relative);
// file: URL of an asset, for images and animations shown by the screens.
QUrl url(const QString &relative);
bool exists(const QString &relative);
// The whole asset as UTF-8 text; fails with a text naming the asset when it cannot be read.
QString loadString(const QString &relative);

} // namespace AssetBundle
