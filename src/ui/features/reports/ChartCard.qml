import QtQuick
import Velmora.Core

// The white card a chart of the reports overview is drawn on: a title on top, the chart in
// `plot` below it (children fill the plot), and `emptyText` when there is nothing to draw.
Rectangle {
    id: root
    property string title
    property string subtitle
    property bool empty: false
    default property alias plotData: plotArea.data
    readonly property alias plot: plotArea

    radius: 12
    color: Theme.white
    border.width: 1
    border.color: Theme.lightGrey

    Text {
        id: titleText
        x: 20
        y: 16
        width: parent.width - 40
        text: root.title
        color: Theme.darkText
        font.pixelSize: 18
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }
    Text {
        id: subtitleText
        anchors.top: titleText.bottom
        anchors.topMargin: 2
        x: 20
        width: parent.width - 40
        text: root.subtitle
        visible: text !== ""
        color: Theme.greyText
        font.pixelSize: 13
        elide: Text.ElideRight
    }
    Item {
        id: plotArea
        anchors.top: subtitleText.visible ? subtitleText.bottom : titleText.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 16
    }
}
