import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtWebEngine
import Velmora
import Velmora.Core

// The web content viewer: WebviewHeader over the web view of an interactive activity, or
// "File Does not Exsist" when the item has neither a local file nor an online link. Driven by
// WebViewSession (opened with the route's path and item, closed when the screen goes, which
// records the time); navigations follow its rule, and an address for another program is handed
// over only after the pupil agrees. A page the activity opens in a new window shows in a view of
// its own above the activity (WebActivityWindow), which stays as it was. A page has the camera or
// the microphone only once the pupil agrees (WebViewSession.permissionFor), nothing else it asks
// for. Escape closes the top window, else leaves.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    property real progress: 0
    property string currentAddress
    property url pendingExternal
    // Device requests waiting for the pupil's answer (ActivityWebView.deviceRequested).
    property var pendingDevices: []
    readonly property var askedDevice: pendingDevices.length > 0 ? pendingDevices[0] : null

    // Answers each waiting request the session now decides, and asks about the first that is
    // left. A request of a window closed meanwhile is dropped with it.
    function settleDevices() {
        const waiting = []
        for (const request of pendingDevices) {
            if (!request.view)
                continue
            const decision = WebViewSession.permissionFor(request.origin, request.camera, request.microphone)
            if (decision === WebViewSession.AskPupil)
                waiting.push(request)
            else
                request.view.grantFeaturePermission(request.origin, request.feature, decision === WebViewSession.Grant)
        }
        pendingDevices = waiting
        if (waiting.length > 0)
            permissionDialog.open()
    }
    function askDevice(request) {
        pendingDevices = pendingDevices.concat([request])
        settleDevices()
    }
    function answerDevices(agreed) {
        if (askedDevice)
            WebViewSession.answerPermission(askedDevice.camera, askedDevice.microphone, agreed)
        settleDevices()
        if (pendingDevices.length === 0)
            permissionDialog.close()
    }
    objectName: "WebViewScreen"
    focus: true

    Component.onCompleted: {
        WebViewSession.open(routeArgs)
        forceActiveFocus()
    }
    Component.onDestruction: WebViewSession.close()

    Keys.onEscapePressed: {
        const windows = windowLayer.children
        if (windows.length > 0)
            windows[windows.length - 1].destroy()
        else
            AppRouter.pop()
    }

    function openWindow(request: WebEngineNewWindowRequest) {
        windowComponent.createObject(windowLayer, {request: request})
    }
    function askOpenElsewhere(address: url) {
        screen.pendingExternal = address
        askDialog.open()
    }

    background: Rectangle { color: Theme.white }
    header: WebviewHeader {}

    Text {
        objectName: "missingText"
        anchors.centerIn: parent
        visible: WebViewSession.missing
        text: WebViewSession.missingText
        color: Theme.darkText
        font.pixelSize: 20
    }

    ActivityWebView {
        id: view
        objectName: "webView"
        anchors.fill: parent
        visible: !WebViewSession.missing
        Component.onCompleted: {
            if (WebViewSession.missing)
                return
            view.useSharedEnvironment()
            view.url = WebViewSession.address
        }
        onUrlChanged: screen.currentAddress = String(view.url)
        onLoadProgressChanged: screen.progress = view.loadProgress / 100
        onNewWindowRequested: (request) => screen.openWindow(request)
        onOpenElsewhereRequested: (address) => screen.askOpenElsewhere(address)
        onDeviceRequested: (request) => screen.askDevice(request)
    }

    ProgressBar {
        objectName: "webProgress"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 4
        visible: !WebViewSession.missing && screen.progress < 1
        value: screen.progress
    }

    // The activity's new windows, the latest on top.
    Item {
        id: windowLayer
        objectName: "windowLayer"
        anchors.fill: parent
    }
    Component {
        id: windowComponent
        WebActivityWindow {
            anchors.fill: parent
            onWindowRequested: (request) => screen.openWindow(request)
            onOpenElsewhereRequested: (address) => screen.askOpenElsewhere(address)
            onDeviceRequested: (request) => screen.askDevice(request)
        }
    }

    // Asks before an address leaves the program.
    FadeInModal {
        id: askDialog
        objectName: "openElsewhereDialog"
        maxWidth: 520
        Text {
            Layout.fillWidth: true
            text: Texts.openElsewhere + "\n" + String(screen.pendingExternal)
            color: Theme.darkText
            font.pixelSize: 16
            wrapMode: Text.WrapAnywhere
        }
        RowLayout {
            Layout.topMargin: 16
            Layout.alignment: Qt.AlignRight
            spacing: 12
            CustomMaterialButton {
                objectName: "openElsewhereNo"
                label: Texts.cancel
                onTapped: askDialog.close()
            }
            CustomMaterialButton {
                objectName: "openElsewhereYes"
                label: Texts.proceed
                onTapped: {
                    WebViewSession.openElsewhere(screen.pendingExternal)
                    askDialog.close()
                }
            }
        }
    }

    // Asks before a page has the camera or the microphone; closing it otherwise is a "no".
    FadeInModal {
        id: permissionDialog
        objectName: "permissionDialog"
        maxWidth: 520
        closePolicy: Popup.CloseOnEscape
        onClosed: if (screen.askedDevice) screen.answerDevices(false)
        Text {
            objectName: "permissionText"
            Layout.fillWidth: true
            text: !screen.askedDevice ? ""
                : screen.askedDevice.camera && screen.askedDevice.microphone ? Texts.allowCameraAndMicrophone
                : screen.askedDevice.camera ? Texts.allowCamera : Texts.allowMicrophone
            color: Theme.darkText
            font.pixelSize: 16
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.topMargin: 16
            Layout.alignment: Qt.AlignRight
            spacing: 12
            CustomMaterialButton {
                objectName: "permissionNo"
                label: Texts.dontAllow
                onTapped: screen.answerDevices(false)
            }
            CustomMaterialButton {
                objectName: "permissionYes"
                label: Texts.allow
                onTapped: screen.answerDevices(true)
            }
        }
    }
}
