import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtWebEngine
import Velmora
import Velmora.Core

// How the app works. Online: the installation's PDF guide in the web view, nothing else; an
// installation that names no guide says so in its place. Offline: a progress indicator while HowAppWorksCubit reads the drive's explanations, then one
// expandable tile per entry (icon, heading, text), or the error picture with the pen-drive hint.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    objectName: "HowTheAppWorksScreen"

    background: Rectangle { color: Theme.pageTint }
    header: CommonHeader { title: Texts.howTheAppWorks }

    Component.onCompleted: HowAppWorksCubit.load()

    Loader {
        anchors.fill: parent
        active: HowAppWorksCubit.online && !HowAppWorksCubit.guideMissing
        sourceComponent: WebEngineView {
            objectName: "guideView"
            settings.pluginsEnabled: true
            url: HowAppWorksCubit.guideUrl
        }
    }

    Spinner {
        anchors.centerIn: parent
        size: 40
        strokeWidth: 4
        color: Theme.blue
        visible: !HowAppWorksCubit.online && HowAppWorksCubit.status !== HowAppWorksCubit.Loaded
                 && HowAppWorksCubit.status !== HowAppWorksCubit.Error
    }

    ColumnLayout {
        objectName: "howAppWorksError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 520)
        visible: HowAppWorksCubit.online ? HowAppWorksCubit.guideMissing
                                         : HowAppWorksCubit.status === HowAppWorksCubit.Error
        spacing: 16
        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 240
            Layout.preferredHeight: 240
            fillMode: Image.PreserveAspectFit
            source: Assets.url("assets/images/png/errorcat.png")
        }
        Text {
            objectName: "howAppWorksMessage"
            Layout.fillWidth: true
            text: HowAppWorksCubit.online ? Texts.guideNotSetUp : HowAppWorksCubit.message
            color: Theme.darkText
            font.pixelSize: 18
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    ListView {
        objectName: "howAppWorksList"
        anchors.fill: parent
        anchors.margins: 24
        visible: !HowAppWorksCubit.online && HowAppWorksCubit.status === HowAppWorksCubit.Loaded
        spacing: 12
        clip: true
        model: HowAppWorksCubit.entries
        delegate: CustomExpansionTile {
            required property int index
            required property var model
            objectName: "howAppWorksEntry_" + index
            icon: model.icon
            name: model.name
            content: model.content
            width: ListView.view.width
        }
        ScrollBar.vertical: ScrollBar {}
    }
}
