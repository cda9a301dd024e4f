import QtQuick

// The program logo at scale 2.
AssetSvg {
    assetPath: "assets/images/svgs/zelto-logo.svg"
    assetScale: 2
}
