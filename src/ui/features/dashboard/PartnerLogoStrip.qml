import QtQuick
import Velmora.Core

// The partner logos of the content drive, in the order the folder lists them. Each time the strip
// is built it asks for the folder again; it shows the images of the last listing (none before
// the first).
Row {
    id: root

    spacing: 16

    Repeater {
        model: DashboardCubit.partnerLogos
        Image {
            objectName: "partnerLogo"
            required property var modelData
            height: 48
            width: Math.min(implicitWidth * height / Math.max(implicitHeight, 1), 160)
            source: modelData
            sourceSize.height: 96
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            smooth: true
        }
    }

    Component.onCompleted: DashboardCubit.loadPartnerImages()
}
