import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The not-found page: a top bar with a back control, the illustration and the message.
Page {
    id: page
    property int routeKey: 0
    property var routeArgs: ({})
    readonly property string message: routeArgs && routeArgs.message ? routeArgs.message : ""
    objectName: "Error404Page"

    background: Rectangle { color: Theme.white }

    // The top bar; its back control shows when there is a screen to go back to.
    header: Rectangle {
        objectName: "error404Bar"
        implicitHeight: 72
        color: Theme.white
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.borderGrey }
        CircularButton {
            objectName: "error404Back"
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            visible: AppRouter.depth > 1
            color: Theme.borderGrey
            padding: 8
            Accessible.name: qsTr("Back")
            onTapped: AppRouter.pop()
            AssetSvg {
                width: 24
                height: 24
                assetPath: "assets/images/svgs/backarrow.svg"
            }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 720)
        spacing: 24

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(page.width * 0.3, 420)
            Layout.preferredHeight: Layout.preferredWidth * 0.75
            source: Assets.url("assets/images/svgs/404.svg")
            sourceSize.width: 840
            fillMode: Image.PreserveAspectFit
        }
        Label {
            objectName: "error404Message"
            Layout.fillWidth: true
            text: page.message
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 20
            font.weight: Font.Medium
            color: Theme.darkText
        }
    }

    Keys.onEscapePressed: AppRouter.pop()
}
