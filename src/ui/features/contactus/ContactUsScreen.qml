pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// Contact us: the picture on the left; on the right the reach-out line and the support phone,
// WhatsApp number and e-mail address of this installation (values only; a tap does nothing).
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    objectName: "ContactUsScreen"

    background: Rectangle { color: Theme.pageTint }
    header: CommonHeader { title: Texts.contactUs }

    component ContactEntry: RowLayout {
        id: entry
        property string icon
        property string label
        property string value
        property string valueName
        Layout.fillWidth: true
        spacing: 16
        AssetSvg {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            assetPath: entry.icon
        }
        Text {
            Layout.fillWidth: true
            text: entry.label
            color: Theme.darkText
            font.pixelSize: 18
            font.weight: Font.Medium
        }
        Text {
            objectName: entry.valueName
            text: entry.value
            color: Theme.blue
            font.pixelSize: 18
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 48
        spacing: 48

        AssetSvg {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.maximumWidth: screen.width * 0.45
            assetPath: "assets/images/svgs/contactus.svg"
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 28
            Text {
                Layout.fillWidth: true
                text: Texts.contactReachOut
                color: Theme.greyText
                font.pixelSize: 18
                wrapMode: Text.Wrap
            }
            ContactEntry {
                icon: "assets/images/svgs/cu_phone.svg"
                label: Texts.callUs
                value: Texts.contactPhoneText
                valueName: "contactPhone"
            }
            ContactEntry {
                icon: "assets/images/svgs/cu_whatsapp.svg"
                label: Texts.whatsapp
                value: AppInfo.supportWhatsapp()
                valueName: "contactWhatsapp"
            }
            ContactEntry {
                icon: "assets/images/svgs/cu_email.svg"
                label: Texts.email
                value: Texts.contactEmail
                valueName: "contactEmail"
            }
        }
    }
}
