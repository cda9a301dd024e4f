import QtQuick
import QtQuick.Layouts
import Velmora.Core

// The header of the content players' own screens: a circular back button that closes the
// screen through the router, the title, and the program logo at the right.
Rectangle {
    id: root
    property string title

    color: Theme.white
    implicitWidth: 640
    implicitHeight: 72

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 16

        CircularButton {
            objectName: "backButton"
            color: Theme.borderGrey
            padding: 8
            Accessible.name: "Back"
            onTapped: AppRouter.pop()
            AssetSvg {
                width: 24
                height: 24
                assetPath: "assets/images/svgs/backarrow.svg"
            }
        }
        Text {
            objectName: "headerTitle"
            Layout.fillWidth: true
            text: root.title
            color: Theme.darkText
            font.pixelSize: 22
            font.weight: Font.Medium
            elide: Text.ElideRight
        }
        ZeltoLogo {
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredHeight: 40
            Layout.preferredWidth: 160
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.lightGrey
    }
}
