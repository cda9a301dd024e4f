import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The search screen (route Search, from the dashboard's search button): the header with the
// search input, the body that follows SearchCubit (start view, searching, not found, results)
// and the filter drawer from the right. Opening it reads the subjects of the pupil's class;
// leaving it by any way (back arrow, Escape, or a screen above it that goes back further) clears
// the search text and the filter, so the next visit starts empty (SearchCubit sees the route go). A video result plays in the search video dialog; other results open their
// screens on top of this one.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})

    objectName: "SearchScreen"
    background: Rectangle { color: Theme.pageTint }

    Component.onCompleted: {
        SearchCubit.openScreen()
        searchHeader.input.field.forceActiveFocus()
    }

    function close() {
        if (!AppRouter.isShown(screen.routeKey))
            return
        AppRouter.pop()
    }

    // Escape reaches the page from any of its controls (the drawer and the dialog take their own).
    focus: true
    Keys.onEscapePressed: (event) => {
        event.accepted = true
        screen.close()
    }

    Connections {
        target: SearchCubit
        function onVideoRequested(title: string) {
            videoDialog.title = title
            videoDialog.open()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SearchHeader {
            id: searchHeader
            Layout.fillWidth: true
            onBackRequested: screen.close()
            onFilterRequested: filterDrawer.open()
        }
        SearchWrapper {
            Layout.fillWidth: true
            Layout.fillHeight: true
            onTileTapped: (group, row) => SearchCubit.tapTile(group, row)
        }
    }

    FilterDrawer {
        id: filterDrawer
    }
    SearchVideoDialog {
        id: videoDialog
    }
}
