import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// Asked when the pupil goes back in the middle of a topic: close anyway (`closeAnyway`, the
// screen goes) or continue (the dialog closes).
FadeInModal {
    id: root
    signal closeAnyway()
    objectName: "closeMidwayModal"
    maxWidth: 460

    CircularIconButton {
        objectName: "closeMidwayClose"
        Layout.alignment: Qt.AlignRight
        icon: "close"
        iconSize: 18
        padding: 6
        color: Theme.darkText
        borderColor: Theme.borderGrey
        Accessible.name: "Close"
        onTapped: root.close()
    }
    Text {
        Layout.fillWidth: true
        text: Texts.closeMidwayHeading
        color: Theme.darkText
        font.pixelSize: 22
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    Text {
        Layout.fillWidth: true
        text: Texts.closeMidwaySubHeading
        color: Theme.greyText
        font.pixelSize: 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 12
        spacing: 16
        CustomMaterialButton {
            objectName: "closeAnyway"
            label: Texts.closeAnyway
            backgroundColor: Theme.white
            labelColor: Theme.blue
            borderColor: Theme.blue
            onTapped: { root.close(); root.closeAnyway() }
        }
        CustomMaterialButton {
            objectName: "continueThisTopic"
            label: Texts.continueThisTopic
            onTapped: root.close()
        }
    }
}
