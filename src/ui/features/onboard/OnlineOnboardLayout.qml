import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The online onboarding page: a side panel with the back arrow (from the second step on), the
// five-step progress bar, the picture and the fact line; beside it the title, the subtitle and
// the body.
Item {
    id: root
    property string title
    property string subtitle
    property string fact
    property string image
    property bool showBack: OnboardStep.value >= 1
    default property alias body: bodyHolder.data
    signal back()

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "onboardSidePanel"
            Layout.preferredWidth: Math.min(460, Math.max(340, root.width * 0.32))
            Layout.fillHeight: true
            color: Theme.mistBlue

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 32
                spacing: 24

                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    CircularButton {
                        objectName: "onboardBackArrow"
                        visible: root.showBack
                        color: Theme.blue
                        padding: 8
                        Accessible.name: "Back"
                        onTapped: root.back()
                        AssetSvg {
                            width: 24
                            height: 24
                            assetPath: "assets/images/svgs/backarrow.svg"
                        }
                    }
                }
                OnboardSteps {
                    Layout.fillWidth: true
                }
                AssetSvg {
                    objectName: "onboardImage"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    assetPath: root.image
                }
                Text {
                    objectName: "onboardFact"
                    Layout.fillWidth: true
                    text: root.fact
                    color: Theme.darkText
                    font.pixelSize: 16
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }

        // Title, subtitle and body in a block of readable width, a little below the top.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                anchors.top: parent.top
                anchors.topMargin: Math.max(40, parent.height * 0.1)
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 40
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width - 80, 1000)
                spacing: 12

                Text {
                    objectName: "onboardTitle"
                    Layout.fillWidth: true
                    text: root.title
                    color: Theme.darkText
                    font.pixelSize: 30
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "onboardSubtitle"
                    Layout.fillWidth: true
                    text: root.subtitle
                    color: Theme.greyText
                    font.pixelSize: 16
                    lineHeight: 1.2
                    wrapMode: Text.Wrap
                }
                Item {
                    id: bodyHolder
                    Layout.topMargin: 16
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
            }
        }
    }
}
