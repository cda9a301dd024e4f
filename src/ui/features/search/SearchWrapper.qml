import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The body of the search screen, by what SearchCubit.display says: the start view (the
// invitation text above the illustration), the searching animation, the not-found animation
// with its text, or the results view. A refused or failed search leaves it as it was.
Item {
    id: root
    signal tileTapped(int group, int row)

    ColumnLayout {
        objectName: "searchIdle"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 720)
        visible: SearchCubit.display === SearchCubit.Idle
        spacing: 24
        Text {
            Layout.fillWidth: true
            text: Texts.searchEmpty
            color: Theme.greyText
            font.pixelSize: 18
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        AssetSvg {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(420, root.width * 0.5)
            Layout.preferredHeight: Layout.preferredWidth * 0.75
            assetPath: "assets/images/svgs/searchillustration.svg"
            Accessible.role: Accessible.Graphic
            Accessible.name: "Search"
        }
    }

    AnimatedIllustration {
        objectName: "searchSearching"
        anchors.centerIn: parent
        width: Math.min(320, root.width * 0.4)
        height: width
        visible: SearchCubit.display === SearchCubit.Searching
        asset: "assets/animations/searching.json"
        Accessible.role: Accessible.Animation
        Accessible.name: "Searching"
    }

    ColumnLayout {
        objectName: "searchNotFound"
        anchors.centerIn: parent
        visible: SearchCubit.display === SearchCubit.NotFound
        spacing: 16
        AnimatedIllustration {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(320, root.width * 0.4)
            Layout.preferredHeight: Layout.preferredWidth * 0.8
            asset: "assets/animations/search_404.json"
            Accessible.role: Accessible.Animation
            Accessible.name: Texts.noResultsFound
        }
        Text {
            objectName: "searchNotFoundText"
            Layout.alignment: Qt.AlignHCenter
            text: Texts.noResultsFound
            color: Theme.darkText
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }
    }

    SearchResultsView {
        objectName: "searchResults"
        anchors.fill: parent
        visible: SearchCubit.display === SearchCubit.Results
        onTileTapped: (group, row) => root.tileTapped(group, row)
    }
}
