import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The search screen's header, left to right: the back arrow (closes the screen), the search
// input with its filter button, and the Search button. A search runs on the button and on Enter
// in the input, never while typing.
Rectangle {
    id: root
    property alias input: inputField
    signal backRequested()
    signal filterRequested()

    color: Theme.white
    implicitHeight: 76

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 16

        CircularIconButton {
            objectName: "searchBack"
            icon: "arrow_back"
            iconSize: 22
            color: Theme.darkText
            borderColor: Theme.borderGrey
            Accessible.name: "Back"
            onTapped: root.backRequested()
        }
        SearchInputField {
            id: inputField
            Layout.fillWidth: true
            onSubmitted: SearchCubit.search()
            onFilterRequested: root.filterRequested()
        }
        CustomMaterialButton {
            objectName: "searchGo"
            label: Texts.search
            Accessible.name: Texts.search
            onTapped: SearchCubit.search()
        }
    }
}
