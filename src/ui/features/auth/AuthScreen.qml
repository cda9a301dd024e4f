import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The online sign-in screen: the carousel on a tinted panel beside the sign-in card. The card
// and its password dialog are driven by AuthCubit.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    objectName: "AuthScreen"
    background: Rectangle { color: Theme.white }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: screen.width * 0.5
            color: Theme.mistBlue
            LoginCarousel {
                anchors.fill: parent
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            LoginCard {
                anchors.centerIn: parent
                width: Math.min(parent.width - 96, 460)
            }
        }
    }
}
