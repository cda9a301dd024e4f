import QtQuick
import Velmora.Core

// The program logo at scale 2.
SvgPicture {
    assetPath: "assets/images/svgs/zelto-logo.svg"
    assetScale: 2
}
