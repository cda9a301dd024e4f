pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora
import Velmora.Core

// The pupil's personal details: the heading with Edit, then label and value pairs; an empty
// value shows the not-added text in blue; values end with an ellipsis after 3 lines.
Rectangle {
    id: root
    signal editTapped()

    objectName: "profileDetails"
    implicitHeight: column.implicitHeight + 48
    radius: 16
    color: Theme.white
    border.color: Theme.borderGrey

    component DetailRow: RowLayout {
        id: row
        property string label
        property string value
        property string valueName
        Layout.fillWidth: true
        spacing: 24
        Text {
            Layout.preferredWidth: 180
            Layout.alignment: Qt.AlignTop
            text: row.label
            color: Theme.greyText
            font.pixelSize: 16
        }
        Text {
            objectName: row.valueName
            Layout.fillWidth: true
            text: row.value !== "" ? row.value : Texts.notAdded
            color: row.value !== "" ? Theme.darkText : Theme.blue
            font.pixelSize: 16
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 24
        spacing: 14
        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: Texts.personalDetails
                color: Theme.darkText
                font.pixelSize: 20
                font.weight: Font.DemiBold
            }
            CustomMaterialButton {
                objectName: "profileEditButton"
                label: Texts.edit
                verticalPadding: 8
                onTapped: root.editTapped()
            }
        }
        DetailRow { label: Texts.fullName; value: ProfileCubit.studentName; valueName: "detailName" }
        DetailRow { label: Texts.email; value: ProfileCubit.email; valueName: "detailEmail" }
        DetailRow { label: Texts.mobileNumber; value: ProfileCubit.mobile; valueName: "detailMobile" }
        DetailRow { label: Texts.state; value: ProfileCubit.pupilState; valueName: "detailState" }
        DetailRow { label: Texts.city; value: ProfileCubit.city; valueName: "detailCity" }
        DetailRow { label: Texts.address; value: ProfileCubit.address; valueName: "detailAddress" }
        DetailRow { label: Texts.dob; value: ProfileCubit.dateOfBirth; valueName: "detailDob" }
    }
}
