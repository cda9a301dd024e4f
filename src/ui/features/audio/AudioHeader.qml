import QtQuick
import Velmora
import Velmora.Core

// The audio screen's header: only a circular back button that closes the screen.
Item {
    implicitHeight: 72
    implicitWidth: back.implicitWidth + 48
    CircularButton {
        id: back
        objectName: "backButton"
        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.borderGrey
        fillAlpha: 255
        padding: 8
        Accessible.name: "Back"
        onTapped: AppRouter.pop()
        AssetSvg {
            width: 24
            height: 24
            assetPath: "assets/images/svgs/backarrow.svg"
        }
    }
}
