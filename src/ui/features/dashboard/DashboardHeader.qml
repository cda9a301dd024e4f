import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The dashboard's header bar, left to right: the menu button, the choice chips (class, stream
// when the pupil has one, language, board when the installation shows it), the partner logos and
// the search button. The chips follow the choices of the last refresh.
Rectangle {
    id: root
    signal menuRequested()
    signal classRequested()
    signal streamRequested()
    signal languageRequested()
    signal boardRequested()

    color: "white"
    implicitHeight: 76

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 12

        CircularIconButton {
            objectName: "menuButton"
            icon: "menu"
            iconSize: 24
            color: Theme.darkText
            borderColor: Theme.borderGrey
            Accessible.name: "Menu"
            onTapped: root.menuRequested()
        }
        Item { Layout.preferredWidth: 4 }
        HeaderChip {
            objectName: "classChip"
            label: DashboardView.classChip
            onTapped: root.classRequested()
        }
        HeaderChip {
            objectName: "streamChip"
            visible: DashboardView.streamChip !== ""
            label: DashboardView.streamChip
            onTapped: root.streamRequested()
        }
        HeaderChip {
            objectName: "languageChip"
            label: DashboardView.languageChip
            onTapped: root.languageRequested()
        }
        HeaderChip {
            objectName: "boardChip"
            visible: DashboardView.boardChip !== ""
            label: DashboardView.boardChip
            onTapped: root.boardRequested()
        }
        Item { Layout.fillWidth: true }
        PartnerLogoStrip {
            objectName: "partnerLogos"
            Layout.alignment: Qt.AlignVCenter
        }
        CircularIconButton {
            objectName: "searchButton"
            visible: DashboardView.showSearch
            icon: "search"
            iconSize: 24
            color: Theme.blue
            Accessible.name: "Search"
            onTapped: AppRouter.push("/search")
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
