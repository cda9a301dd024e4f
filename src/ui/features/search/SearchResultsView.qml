pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The results of a search: on the left the column of subjects (icon and name in the subject's
// colour, then its numbered chapters; a rule between subjects), on the right the content of the
// selected chapter, one heading and one grid of tiles (120 high, columns at most 600 wide) per
// content type. A chapter line selects its subject and chapter (SearchCubit.selectLine).
Item {
    id: root
    signal tileTapped(int group, int row)

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: Math.max(260, root.width * 0.24)
            color: Theme.white

            ListView {
                id: column
                objectName: "searchSubjects"
                anchors.fill: parent
                anchors.margins: 12
                clip: true
                spacing: 2
                boundsBehavior: Flickable.StopAtBounds
                model: SearchCubit.view.lines
                ScrollBar.vertical: ScrollBar {}
                delegate: SearchSubjectLine {
                    width: column.width
                    onPicked: (line) => SearchCubit.selectLine(line)
                }
            }
        }

        ListView {
            id: groups
            objectName: "searchGroups"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 20
            clip: true
            spacing: 20
            boundsBehavior: Flickable.StopAtBounds
            model: SearchCubit.view.groups
            ScrollBar.vertical: ScrollBar {}
            delegate: ColumnLayout {
                id: group
                required property int index
                required property string heading
                required property var tiles
                readonly property int columns: Math.max(1, Math.ceil(width / 600))
                objectName: "searchGroup_" + index
                width: groups.width
                spacing: 12
                Text {
                    text: group.heading
                    color: Theme.darkText
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.Heading
                    Accessible.name: group.heading
                }
                Flow {
                    id: grid
                    Layout.fillWidth: true
                    spacing: 14
                    Repeater {
                        model: group.tiles
                        delegate: ContentTile {
                            required property int index
                            required property string kind
                            objectName: "searchTile_" + group.index + "_" + index
                            width: (grid.width - (group.columns - 1) * grid.spacing) / group.columns
                            height: 120
                            onTapped: root.tileTapped(group.index, index)
                        }
                    }
                }
            }
        }
    }
}
