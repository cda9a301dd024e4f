import QtQuick
import QtQuick.Layouts
import QtWebEngine
import Velmora
import Velmora.Core

// A page the web activity opened in a new window: a view of its own over the activity, under a
// bar with the page's title and a close button, so the activity stays as it was beneath it. The
// page closes with the button, or when its script closes its window. Its own new windows and
// addresses for other programs go to the screen, as the activity's do.
Rectangle {
    id: root
    // The activity's request for this window; the page opens from it once the view exists.
    required property WebEngineNewWindowRequest request
    signal windowRequested(WebEngineNewWindowRequest request)
    signal openElsewhereRequested(url address)
    signal deviceRequested(var request)

    objectName: "newWindow"
    color: Theme.white

    Component.onCompleted: {
        page.useSharedEnvironment()
        root.request.openIn(page)
    }

    // Nothing under the window reacts to the pupil while it is open.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        implicitHeight: 56
        color: Theme.white
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            spacing: 16
            Text {
                Layout.fillWidth: true
                text: page.title
                color: Theme.darkText
                font.pixelSize: 18
                elide: Text.ElideRight
            }
            CircularIconButton {
                objectName: "newWindowClose"
                icon: "close"
                color: Theme.greyText
                padding: 6
                iconSize: 20
                Accessible.name: "Close"
                onTapped: root.destroy()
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

    ActivityWebView {
        id: page
        objectName: "newWindowView"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        onNewWindowRequested: (request) => root.windowRequested(request)
        onWindowCloseRequested: root.destroy()
        onOpenElsewhereRequested: (address) => root.openElsewhereRequested(address)
        onDeviceRequested: (request) => root.deviceRequested(request)
    }
}
