import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// A side drawer frame that other screens fill (the search filter): from top to bottom a close
// button, a header, a scrolling body and a footer.
Drawer {
    id: root
    property alias header: headerHolder.data
    property alias footer: footerHolder.data
    default property alias body: bodyColumn.data

    edge: Qt.RightEdge
    width: Math.min(420, (parent ? parent.width : 420) * 0.85)
    height: parent ? parent.height : 0
    focus: true
    background: Rectangle { color: Theme.white }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        CircularIconButton {
            objectName: "drawerClose"
            Layout.alignment: Qt.AlignRight
            icon: "close"
            iconSize: 20
            padding: 6
            color: Theme.darkText
            borderColor: Theme.borderGrey
            Accessible.name: "Close"
            onTapped: root.close()
        }
        Item {
            id: headerHolder
            Layout.fillWidth: true
            implicitHeight: childrenRect.height
        }
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: bodyColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: bodyColumn
                width: parent.width
                spacing: 8
            }
        }
        Item {
            id: footerHolder
            Layout.fillWidth: true
            implicitHeight: childrenRect.height
        }
    }
}
