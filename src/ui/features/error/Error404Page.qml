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

    background: Rectangle { color: "white" }

    header: ToolBar {
        objectName: "error404Bar"
        background: Rectangle {
            color: "white"
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.borderGrey }
        }
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "error404Back"
                text: "\u2190"
                font.pixelSize: 22
                enabled: AppRouter.depth > 1
                opacity: enabled ? 1 : 0.3
                onClicked: AppRouter.pop()
                Accessible.name: qsTr("Back")
            }
            Item { Layout.fillWidth: true }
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
