import QtQuick
import Velmora.Core

// The program logo at scale 2.
Image {
    source: Assets.url("assets/images/svgs/zelto-logo.svg")
    sourceSize.width: 160 * 2
    fillMode: Image.PreserveAspectFit
    smooth: true
}
