import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// One line of the results' subject column: a subject (its icon, a local picture, and its name in
// its colour, at most 2 lines, under a rule unless it is the first) or one of its chapters ("01."
// and the name, at most 3 lines), marked while its name is the selected chapter's. A chapter
// line is tappable and says `picked` with its row.
Tappable {
    id: root
    required property int index
    required property bool chapter
    required property string name
    required property string number
    required property color color
    required property string icon
    required property bool selected
    required property bool firstSubject
    signal picked(int line)

    objectName: chapter ? "searchChapter_" + index : "searchSubject_" + index
    interactive: chapter
    implicitHeight: chapter ? Math.max(44, chapterRow.implicitHeight + 16) : subjectRow.implicitHeight + (firstSubject ? 12 : 28)
    focusRingRadius: 8
    Accessible.role: chapter ? Accessible.Button : Accessible.StaticText
    Accessible.name: chapter ? number + " " + name : name
    onTapped: root.picked(index)

    Rectangle {
        visible: !root.chapter && !root.firstSubject
        width: parent.width
        height: 1
        y: 6
        color: Theme.borderGrey
    }
    RowLayout {
        id: subjectRow
        visible: !root.chapter
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        spacing: 10
        Image {
            visible: root.icon !== ""
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            source: root.icon
            sourceSize.width: 80
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        Text {
            Layout.fillWidth: true
            text: root.name
            color: root.color
            font.pixelSize: 17
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    Rectangle {
        visible: root.chapter
        anchors.fill: parent
        radius: 8
        color: root.selected ? Theme.withAlpha(root.color, 40) : (root.hovered ? Theme.withAlpha(root.color, 14) : "transparent")
    }
    RowLayout {
        id: chapterRow
        visible: root.chapter
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 10
        Text {
            text: root.number
            color: root.color
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        Text {
            Layout.fillWidth: true
            text: root.name
            color: Theme.darkText
            font.pixelSize: 14
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
}
