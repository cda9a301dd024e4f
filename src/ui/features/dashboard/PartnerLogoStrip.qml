import QtQuick
import Velmora.Core

// The partner logos of the content drive, in the order the folder lists them. Each time the strip
// is built it asks for the folder again; it shows the images of the last listing (none before
// the first) and ignores the dashboard's other states.
Row {
    id: root
    property var urls: []

    spacing: 16

    Repeater {
        model: root.urls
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

    Connections {
        target: DashboardCubit
        function onStateChanged() {
            if (DashboardCubit.stateName === "PartnerImageLoadedState")
                root.urls = DashboardCubit.state.urls
        }
    }
    Component.onCompleted: DashboardCubit.loadPartnerImages()
}
