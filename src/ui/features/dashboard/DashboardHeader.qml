import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The dashboard's header bar, left to right: the menu button, the choice chips (class, stream
// when the pupil has one, language, board when the installation shows it), the partner logos and
// the search button. The chips follow the choices of the last refresh; a tapped chip names its
// choice (an Onboarding kind).
Rectangle {
    id: root
    signal menuRequested()
    signal chipTapped(int kind)

    color: Theme.white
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
            label: PupilChips.classChip
            onTapped: root.chipTapped(Onboarding.Class)
        }
        HeaderChip {
            objectName: "streamChip"
            visible: PupilChips.streamChip !== ""
            label: PupilChips.streamChip
            onTapped: root.chipTapped(Onboarding.Stream)
        }
        HeaderChip {
            objectName: "languageChip"
            label: PupilChips.languageChip
            onTapped: root.chipTapped(Onboarding.Language)
        }
        HeaderChip {
            objectName: "boardChip"
            visible: PupilChips.boardChip !== ""
            label: PupilChips.boardChip
            onTapped: root.chipTapped(Onboarding.Board)
        }
        Item { Layout.fillWidth: true }
        PartnerLogoStrip {
            objectName: "partnerLogos"
            Layout.alignment: Qt.AlignVCenter
        }
        CircularIconButton {
            objectName: "searchButton"
            visible: PupilChips.showSearch
            icon: "search"
            iconSize: 24
            color: Theme.blue
            Accessible.name: "Search"
            onTapped: AppRouter.push(Route.Search)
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
