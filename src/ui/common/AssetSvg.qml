import QtQuick
import Velmora.Core

// An SVG image from the application assets, at its declared size times `assetScale`, drawn
// sharp at whatever size it is given. With `colour` set, every painted part takes that colour.
Item {
    id: root
    property string assetPath
    property real assetScale: 1
    property var colour: undefined
    property Component loadingComponent: null
    property Component errorComponent: null
    readonly property alias status: image.status
    readonly property size naturalSize: assetPath !== "" ? Utilities.svgSize(assetPath) : Qt.size(0, 0)

    implicitWidth: naturalSize.width * assetScale
    implicitHeight: naturalSize.height * assetScale

    Image {
        id: image
        anchors.fill: parent
        source: root.assetPath === "" ? ""
              : root.colour !== undefined ? Utilities.tintedSvgUrl(root.assetPath, root.colour)
              : Assets.url(root.assetPath)
        sourceSize.width: Math.ceil(root.width)
        sourceSize.height: Math.ceil(root.height)
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: status === Image.Ready
    }

    Loader {
        anchors.fill: parent
        sourceComponent: image.status === Image.Loading ? root.loadingComponent
                       : image.status === Image.Error ? root.errorComponent : null
    }
}
