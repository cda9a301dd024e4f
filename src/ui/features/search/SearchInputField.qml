import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The search input of the search screen's header: a search icon in front, the text (the
// program's one search text, SearchGlobals.searchText) and, inside its right end, the filter
// button. Enter asks for a search (`submitted`); typing alone never searches.
Rectangle {
    id: root
    property alias field: input
    signal submitted()
    signal filterRequested()

    implicitHeight: 48
    radius: 8
    color: Theme.white
    border.width: input.activeFocus ? 2 : 1
    border.color: input.activeFocus ? Theme.blue : Theme.lightGrey

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 6
        spacing: 8

        MaterialIcon {
            name: "search"
            size: 22
            color: Theme.greyText
        }
        TextField {
            id: input
            objectName: "searchInput"
            Layout.fillWidth: true
            placeholderText: Texts.search
            placeholderTextColor: Theme.lightGrey
            color: Theme.darkText
            font.pixelSize: 16
            selectByMouse: true
            background: null
            Accessible.name: Texts.search
            Component.onCompleted: input.text = SearchGlobals.searchText
            // Every change of the text (typed, pasted, deleted, set by the program) is the search text.
            onTextChanged: if (input.text !== SearchGlobals.searchText) SearchGlobals.searchText = input.text
            onAccepted: root.submitted()
            Connections {
                target: SearchGlobals
                function onSearchTextChanged() {
                    if (input.text !== SearchGlobals.searchText)
                        input.text = SearchGlobals.searchText
                }
            }
        }
        Tappable {
            id: filterButton
            objectName: "filterButton"
            implicitWidth: filterRow.implicitWidth + 20
            implicitHeight: 36
            focusRingRadius: 6
            Accessible.name: Texts.filter
            onTapped: root.filterRequested()
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: SearchCubit.filtered ? Theme.withAlpha(Theme.blue, 30) : (filterButton.hovered ? Theme.withAlpha(Theme.blue, 14) : "transparent")
            }
            RowLayout {
                id: filterRow
                anchors.centerIn: parent
                spacing: 4
                MaterialIcon {
                    name: "filter_list"
                    size: 20
                    color: Theme.blue
                }
                Text {
                    text: Texts.filter
                    color: Theme.blue
                    font.pixelSize: 15
                }
            }
        }
    }
}
