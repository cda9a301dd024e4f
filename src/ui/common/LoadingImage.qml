import QtQuick
import Velmora.Core
import "LoadedSources.js" as LoadedSources

// An image from one of five kinds of source, sized by the width and height it is given:
//   "asset"    a raster image from the application assets, drawn at its size divided by
//              `imageScale` when no size is given;
//   "network"  an image at a web address: as an SVG in the given box when the address contains
//              "svg" anywhere (query included), else as a raster image;
//   "file"     a local image file; a light grey box (radius 10) when the file does not exist;
//   "svgasset" an SVG from the assets (AssetSvg) at `imageScale`;
//   other      a light grey box.
// While a picture loads a shimmer stands in; when it fails, a light grey box (radius 8) holds
// `errorImage`. A source that has loaded before in this process is shown at once.
Item {
    id: root
    property string sourceKind
    property string source
    property real imageScale: 1
    property string errorImage

    // "raster", "svg", "svgasset", "missingFile" or "box": how the source is shown.
    readonly property string mode: {
        switch (sourceKind) {
        case "asset": return "raster"
        case "network": return source.indexOf("svg") >= 0 ? "svg" : "raster"
        case "file": return Utilities.fileExists(source) ? "raster" : "missingFile"
        case "svgasset": return "svgasset"
        default: return "box"
        }
    }
    readonly property bool usesPicture: mode === "raster" || mode === "svg"
    readonly property string cacheKey: sourceKind + "|" + source
    readonly property bool placeholderShown: shimmer.visible
    readonly property bool errorShown: errorBox.visible
    readonly property alias pictureStatus: picture.status
    readonly property alias picture: picture

    implicitWidth: mode === "svgasset" ? svg.implicitWidth
                 : usesPicture && picture.status === Image.Ready ? picture.implicitWidth / (mode === "raster" ? imageScale : 1) : 0
    implicitHeight: mode === "svgasset" ? svg.implicitHeight
                  : usesPicture && picture.status === Image.Ready ? picture.implicitHeight / (mode === "raster" ? imageScale : 1) : 0

    Image {
        id: picture
        anchors.fill: parent
        visible: root.usesPicture && status === Image.Ready
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        smooth: true
        source: {
            if (!root.usesPicture || root.source === "")
                return ""
            if (root.sourceKind === "asset")
                return Assets.url(root.source)
            if (root.sourceKind === "file")
                return Utilities.fileUrl(root.source)
            return root.source
        }
        // An SVG is drawn for the box it fills; a raster keeps its own pixels.
        sourceSize: root.mode === "svg" ? Qt.size(Math.ceil(root.width), Math.ceil(root.height)) : undefined
        onStatusChanged: if (status === Image.Ready) LoadedSources.remember(root.cacheKey)
    }

    AssetSvg {
        id: svg
        anchors.fill: parent
        visible: root.mode === "svgasset"
        assetPath: root.mode === "svgasset" ? root.source : ""
        assetScale: root.imageScale
    }

    ShimmerContainer {
        id: shimmer
        anchors.fill: parent
        visible: root.usesPicture && picture.status === Image.Loading && !LoadedSources.has(root.cacheKey)
    }

    Rectangle {
        objectName: "greyBox"
        anchors.fill: parent
        visible: root.mode === "missingFile" || root.mode === "box"
        radius: root.mode === "missingFile" ? 10 : 0
        color: Theme.lightGrey
    }

    Rectangle {
        id: errorBox
        anchors.fill: parent
        visible: root.usesPicture && picture.status === Image.Error
        radius: 8
        color: Theme.lightGrey
        clip: true
        readonly property bool svgError: root.errorImage.endsWith(".svg")
        readonly property real markSize: Math.min(width, height) * 0.6
        AssetSvg {
            anchors.centerIn: parent
            width: errorBox.markSize
            height: width
            visible: errorBox.visible && errorBox.svgError
            assetPath: visible ? root.errorImage : ""
        }
        Image {
            anchors.centerIn: parent
            width: errorBox.markSize
            height: width
            visible: errorBox.visible && root.errorImage !== "" && !errorBox.svgError
            source: visible ? Assets.url(root.errorImage) : ""
            fillMode: Image.PreserveAspectFit
        }
    }
}
