import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora
import Velmora.Core

// Every shared element in its states ("elements", "dialogs") and the program's artwork
// ("artwork"), one page at a time at 1366 x 768.
ApplicationWindow {
    id: window
    property string page: "elements"
    width: 1366
    height: 768
    visible: true
    color: Theme.pageTint
    title: "velmora elements: " + page

    component Caption: Text {
        color: Theme.greyText
        font.pixelSize: 11
        font.weight: Font.Medium
        font.capitalization: Font.AllUppercase
        elide: Text.ElideRight
        Layout.fillWidth: true
    }

    ListModel {
        id: boards
        ListElement { optionId: "cbse"; icon: ""; checkColor: "#FF0077FF"; name: "CBSE"; borderColor: "#FF0077FF" }
        ListElement { optionId: "state"; icon: ""; checkColor: "#FF0077FF"; name: "State Board"; borderColor: "#FF0077FF" }
    }
    ListModel {
        id: languages
        ListElement { optionId: "english"; icon: "assets/images/png/english_char.png"; checkColor: "#22C59B"; name: "English"; borderColor: "#22C59B" }
        ListElement { optionId: "hindi"; icon: "assets/images/png/hindi_char.png"; checkColor: "#FB9E36"; name: "हिन्दी (Hindi)"; borderColor: "#FB9E36" }
    }
    ListModel {
        id: classes
        Component.onCompleted: [6, 7, 8, 9, 10, 11, 12].forEach(n => append({ optionId: String(n), name: "Class " + n }))
    }

    // ---------------------------------------------------------------- elements
    Item {
        anchors.fill: parent
        anchors.margins: 20
        visible: window.page === "elements"

        CommonHeader {
            id: header
            width: parent.width
            title: "Common header"
        }

        Row {
            anchors.top: header.bottom
            anchors.topMargin: 16
            anchors.left: parent.left
            spacing: 28

            // column 1: buttons and small things
            ColumnLayout {
                width: 300
                spacing: 10
                Caption { text: "CircularButton / CircularIconButton" }
                RowLayout {
                    spacing: 12
                    CircularButton { AssetSvg { width: 24; height: 24; assetPath: "assets/images/svgs/backarrow.svg" } color: Theme.borderGrey }
                    CircularButton { color: Theme.blue; fillAlpha: 40; MaterialIcon { name: "search"; color: Theme.blue } }
                    CircularIconButton { icon: "close" }
                    CircularIconButton { icon: "play_arrow"; color: "#FF22C59B" }
                    CircularIconButton { id: focused; icon: "share"; color: "#FFFB9E36"; borderColor: "transparent" }
                }
                Caption { text: "CustomMaterialButton: idle, loading, outlined" }
                RowLayout {
                    spacing: 12
                    CustomMaterialButton { label: "Submit"; horizontalPadding: 16 }
                    CustomMaterialButton { label: "Submit"; loading: true; horizontalPadding: 16 }
                    CustomMaterialButton { label: "Cancel"; horizontalPadding: 16; backgroundColor: "white"; labelColor: Theme.blue; borderColor: Theme.blue }
                }
                Caption { text: "ClickableText / DetailInfoTile" }
                ClickableText { text: "Clear all filters"; color: Theme.blue }
                DetailInfoTile { label: "App Version"; value: "v 1.0.0" }
                Caption { text: "InfoStrip: value, not added, long" }
                InfoStrip { Layout.fillWidth: true; label: "E-mail"; value: "asha.k@example.org" }
                InfoStrip { Layout.fillWidth: true; label: "Address"; value: ""; notAddedText: "Not Added" }
                InfoStrip { Layout.fillWidth: true; label: "About"; value: "A value long enough to need more than three lines is cut after the third one, so a profile row never grows without end however much a pupil writes about themselves here." }
            }

            // column 2: progress, images, shimmer
            ColumnLayout {
                width: 280
                spacing: 10
                Caption { text: "LinearPercentIndicator: 0, 0.35, 1.0, refused 1.01" }
                LinearPercentIndicator { Layout.fillWidth: true; percent: 0 }
                LinearPercentIndicator { Layout.fillWidth: true; percent: 0.35 }
                LinearPercentIndicator { Layout.fillWidth: true; percent: 1.0; progressColor: "#FF22C59B" }
                LinearPercentIndicator { Layout.fillWidth: true; percent: 1.01 }
                Caption { text: "CustomProgressSlideIndicator: 3 slides, count 0" }
                CustomProgressSlideIndicator { Layout.alignment: Qt.AlignHCenter; count: 3; currentIndex: 1 }
                CustomProgressSlideIndicator { count: 0 }
                Caption { text: "ShimmerContainer / LoadingImage kinds" }
                RowLayout {
                    spacing: 10
                    ShimmerContainer { Layout.preferredWidth: 120; Layout.preferredHeight: 80 }
                    ShimmerContainer { Layout.preferredWidth: 150; Layout.preferredHeight: 80; sweep: 0.4 }
                }
                RowLayout {
                    spacing: 10
                    LoadingImage { Layout.preferredWidth: 80; Layout.preferredHeight: 80; sourceKind: "asset"; source: "assets/images/png/errorcat.png" }
                    LoadingImage { Layout.preferredWidth: 80; Layout.preferredHeight: 80; sourceKind: "svgasset"; source: "assets/images/svgs/student1.svg" }
                    LoadingImage { Layout.preferredWidth: 60; Layout.preferredHeight: 80; sourceKind: "file"; source: "/nowhere/books_stories_1.png" }
                }
                RowLayout {
                    spacing: 10
                    LoadingImage { Layout.preferredWidth: 80; Layout.preferredHeight: 80; sourceKind: "network"; source: "http://127.0.0.1:9/broken.png"; errorImage: "assets/images/svgs/404.svg" }
                    LoadingImage { Layout.preferredWidth: 80; Layout.preferredHeight: 80; sourceKind: "unknown" }
                    Caption { text: "failed · other" }
                }
            }

            // column 3: selections
            ColumnLayout {
                width: 325
                spacing: 10
                Caption { text: "CustomRadioSelection (CBSE selected)" }
                CustomRadioSelection { Layout.fillWidth: true; model: boards; selectedIds: ["cbse"] }
                CustomRadioSelection { Layout.fillWidth: true; model: languages; selectedIds: ["hindi"] }
                Caption { text: "CustomGridSelection (class 8 selected)" }
                CustomGridSelection { Layout.fillWidth: true; model: classes; selectedId: "8"; cellWidth: 90 }
            }

            // column 4: fields, tiles
            ColumnLayout {
                width: 325
                spacing: 10
                Caption { text: "TextFieldWidget: empty, checked" }
                TextFieldWidget { Layout.fillWidth: true; label: "Your Name"; required: true; hint: "Enter Your Name" }
                TextFieldWidget {
                    id: checkedField
                    Layout.fillWidth: true; label: "Mobile Number"; text: "98765"; allowedCharacters: "[0-9]"; maximumLength: 10
                    checkMessage: text.length !== 0 && text.length !== 10 ? "Please Enter Valid Mobile Number" : ""
                    Component.onCompleted: validate()
                }
                Caption { text: "CustomRadioOptionV: selected, not selected" }
                RowLayout {
                    spacing: 12
                    CustomRadioOptionV { implicitWidth: 110; implicitHeight: 110; selected: true; optionId: "cbse"; name: "CBSE"; icon: "" }
                    CustomRadioOptionV { implicitWidth: 110; implicitHeight: 110; optionId: "icse"; name: "ICSE"; icon: "" }
                }
                Caption { text: "CustomExpansionTile (open) / ReportsExpansionTile" }
                CustomExpansionTile {
                    Layout.fillWidth: true
                    icon: "assets/images/icons/video.svg"
                    name: "Video Lessons"
                    content: "Watch animated lessons chapter by chapter."
                    expanded: true
                }
                ReportsExpansionTile {
                    Layout.fillWidth: true
                    title: "Science · 3h 20m"
                    leadingIcon: "assets/images/categoryicons/books.svg"
                    leadingFill: Theme.primaryContainer
                }
            }
        }

        Component.onCompleted: focused.forceActiveFocus()
    }

    // ---------------------------------------------------------------- dialogs
    Item {
        anchors.fill: parent
        visible: window.page === "dialogs"

        ScaleUpModal {
            x: 40
            y: 60
            width: 520
            AssetSvg { Layout.preferredWidth: 260; Layout.preferredHeight: 180; assetPath: "assets/images/svgs/usbnotfound.svg" }
            Text { text: "ScaleUpModal: a card that grows into place"; font.pixelSize: 18; color: Theme.darkText }
            ZeltoLogo { Layout.preferredWidth: implicitWidth * 0.5; Layout.preferredHeight: implicitHeight * 0.5 }
            CustomMaterialButton { label: "Choose Directory" }
        }

        FadeInModal {
            id: fade
            maxWidth: 420
            x: 0
            AssetSvg { Layout.alignment: Qt.AlignHCenter; Layout.preferredWidth: 200; Layout.preferredHeight: 130; assetPath: "assets/images/svgs/app_detail_popup.svg" }
            Text { Layout.alignment: Qt.AlignHCenter; text: "FadeInModal"; font.pixelSize: 20; font.weight: Font.Medium; color: Theme.darkText }
            DetailInfoTile { label: "App Version"; value: "v 1.0.0" }
            AnimatedIllustration { Layout.alignment: Qt.AlignHCenter; Layout.preferredWidth: 120; Layout.preferredHeight: 120; asset: "assets/animations/success.json"; loops: 1 }
            Text { Layout.alignment: Qt.AlignHCenter; text: "Class updated"; font.pixelSize: 16; color: Theme.greyText }
            CustomMaterialButton { Layout.fillWidth: true; label: "Confirm" }
        }
        Component.onCompleted: if (window.page === "dialogs") fade.open()
    }

    // ---------------------------------------------------------------- artwork
    Flickable {
        anchors.fill: parent
        anchors.margins: 16
        visible: window.page === "artwork"
        contentHeight: artwork.implicitHeight
        clip: true
        Flow {
            id: artwork
            width: parent.width
            spacing: 10
            Repeater {
                model: [
                    "svgs/zelto-logo.svg", "svgs/404.svg", "svgs/version.svg", "svgs/usbnotfound.svg", "svgs/backarrow.svg",
                    "svgs/app_detail_popup.svg", "svgs/logout_rounded.svg", "svgs/onboardboard.svg", "svgs/onboardclass.svg",
                    "svgs/onboardlang.svg", "svgs/onboardstream.svg", "svgs/student1.svg", "svgs/student2.svg",
                    "svgs/classes_onboarding.svg", "svgs/bookacademics.svg", "svgs/contactus.svg", "svgs/cu_email.svg",
                    "svgs/cu_phone.svg", "svgs/cu_whatsapp.svg", "svgs/searchillustration.svg",
                    "icons/reports_icon.svg", "icons/htappw_icon.svg", "icons/contact_icon.svg", "icons/logout_icon.svg",
                    "icons/books.svg", "icons/mastery.svg", "icons/practice.svg", "icons/profile.svg", "icons/report.svg",
                    "icons/share.svg", "icons/test.svg", "icons/video.svg",
                    "categoryicons/books.svg", "categoryicons/simulation_content.svg", "categoryicons/video_practicals.svg",
                    "categoryicons/default.svg",
                    "png/errorcat.png", "png/english_char.png", "png/hindi_char.png", "png/kannada_char.png", "png/tamil_char.png",
                    "png/assamese_char.png", "png/malayalam_char.png", "png/telugu_char.png", "png/bengali_char.png", "png/marathi_char.png",
                ]
                delegate: Rectangle {
                    readonly property bool small: modelData.indexOf("icons/") >= 0 || modelData.indexOf("_char") >= 0 || modelData.indexOf("cu_") >= 0
                    width: small ? 86 : 160
                    height: small ? 86 : 130
                    color: "white"
                    radius: 8
                    border.color: Theme.borderGrey
                    LoadingImage {
                        anchors.fill: parent
                        anchors.margins: parent.small ? 18 : 10
                        anchors.bottomMargin: parent.small ? 22 : 22
                        sourceKind: modelData.endsWith(".svg") ? "svgasset" : "asset"
                        source: "assets/images/" + modelData
                    }
                    Text {
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 4
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width - 6
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideMiddle
                        text: modelData.split("/").pop()
                        font.pixelSize: 9
                        color: Theme.greyText
                    }
                }
            }
            Repeater {
                model: ["success", "error2", "search_404", "searching", "authentication", "network"]
                delegate: Rectangle {
                    width: 160; height: 130; color: "white"; radius: 8; border.color: Theme.borderGrey
                    AnimatedIllustration { anchors.centerIn: parent; width: 100; height: 100; asset: "assets/animations/" + modelData + ".json" }
                    Text { anchors.bottom: parent.bottom; anchors.bottomMargin: 4; anchors.horizontalCenter: parent.horizontalCenter; text: modelData + ".json"; font.pixelSize: 9; color: Theme.greyText }
                }
            }
        }
    }
}
