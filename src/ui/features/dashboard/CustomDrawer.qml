import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The dashboard's side drawer: the product logo (a long press shows the version dialog), the
// pupil's tile, the menu entries, the version line and the logout entry. An entry first closes
// the drawer; its action runs once the drawer is closed, and a route is pushed only while the
// dashboard is still the screen shown.
Drawer {
    id: root
    property int routeKey: 0
    signal logoutRequested()

    // What to do once the drawer has closed.
    property var pending: null

    objectName: "customDrawer"
    edge: Qt.LeftEdge
    width: Math.min(360, (parent ? parent.width : 360) * 0.8)
    height: parent ? parent.height : 0
    focus: true
    background: Rectangle { color: Theme.white }

    function closeThen(action) {
        pending = action
        close()
    }
    function openRoute(route: int) {
        closeThen(function () {
            if (AppRouter.isShown(root.routeKey))
                AppRouter.push(route)
        })
    }
    onClosed: {
        const action = pending
        pending = null
        if (action)
            action()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 8

        Item {
            objectName: "drawerLogo"
            Layout.preferredHeight: 72
            Layout.fillWidth: true
            Image {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                height: 48
                source: Assets.url("assets/images/svgs/zelto-logo.svg")
                sourceSize.height: 96
                fillMode: Image.PreserveAspectFit
            }
            MouseArea {
                anchors.fill: parent
                onPressAndHold: versionModal.open()
            }
        }

        ProfileTile {
            objectName: "profileTile"
            onTapped: root.openRoute(Route.Profile)
        }

        Item { Layout.preferredHeight: 8 }

        DrawerEntry {
            objectName: "reportsEntry"
            iconAsset: "assets/images/icons/reports_icon.svg"
            label: Texts.myReports
            onTapped: root.openRoute(Route.Reports)
        }
        DrawerEntry {
            objectName: "howTheAppWorksEntry"
            iconAsset: "assets/images/icons/htappw_icon.svg"
            label: Texts.howTheAppWorks
            onTapped: root.openRoute(Route.HowTheAppWorks)
        }
        DrawerEntry {
            objectName: "contactUsEntry"
            iconAsset: "assets/images/icons/contact_icon.svg"
            label: Texts.contactUs
            onTapped: root.openRoute(Route.ContactUs)
        }

        Item { Layout.fillHeight: true }

        Text {
            objectName: "versionLine"
            text: AppInfo.versionLine()
            color: Theme.greyText
            font.pixelSize: 13
            Layout.leftMargin: 12
        }
        DrawerEntry {
            objectName: "logoutEntry"
            iconAsset: "assets/images/icons/logout_icon.svg"
            label: Texts.logout
            chevron: false
            onTapped: root.closeThen(function () { root.logoutRequested() })
        }
    }

    VersionModal {
        id: versionModal
    }
}
