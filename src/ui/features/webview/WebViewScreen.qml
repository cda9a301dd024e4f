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
// over only after the pupil agrees. A page has the camera or the microphone only once the pupil
// agrees (WebViewSession.permissionFor), nothing else it asks for. Files from the drive read no
// other local file. Escape leaves.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    property real progress: 0
    property string currentAddress
    property url pendingExternal
    // Device requests waiting for the pupil's answer: {origin, feature, camera, microphone}.
    property var pendingDevices: []
    readonly property var askedDevice: pendingDevices.length > 0 ? pendingDevices[0] : null

    // Answers each waiting request the session now decides, and asks about the first that is
    // left.
    function settleDevices() {
        const waiting = []
        for (const request of pendingDevices) {
            const decision = WebViewSession.permissionFor(request.origin, request.camera, request.microphone)
            if (decision === WebViewSession.AskPupil)
                waiting.push(request)
            else
                view.grantFeaturePermission(request.origin, request.feature, decision === WebViewSession.Grant)
        }
        pendingDevices = waiting
        if (waiting.length > 0)
            permissionDialog.open()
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

    Keys.onEscapePressed: AppRouter.pop()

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

    WebEngineView {
        id: view
        objectName: "webView"
        anchors.fill: parent
        visible: !WebViewSession.missing
        settings.playbackRequiresUserGesture: false
        settings.fullScreenSupportEnabled: true
        settings.javascriptCanOpenWindows: true
        settings.allowWindowActivationFromJavaScript: true
        settings.javascriptEnabled: true
        // A page from the drive may load the files beside it, but read no other file of the
        // pupil's (and send it away).
        settings.localContentCanAccessFileUrls: false
        Component.onCompleted: {
            if (WebViewSession.missing)
                return
            const environment = WebViewSession.environment()
            if (environment)
                view.profile = environment
            view.url = WebViewSession.address
        }
        onUrlChanged: screen.currentAddress = String(view.url)
        onLoadProgressChanged: screen.progress = view.loadProgress / 100
        onNavigationRequested: (request) => {
            switch (WebViewSession.navigationFor(request.url)) {
            case WebViewSession.Allow:
                request.action = WebEngineNavigationRequest.AcceptRequest
                break
            case WebViewSession.AskToOpenElsewhere:
                request.action = WebEngineNavigationRequest.IgnoreRequest
                screen.pendingExternal = request.url
                askDialog.open()
                break
            default:
                request.action = WebEngineNavigationRequest.IgnoreRequest
            }
        }
        onNewWindowRequested: (request) => view.url = request.requestedUrl
        onFullScreenRequested: (request) => request.accept()
        onFeaturePermissionRequested: (securityOrigin, feature) => {
            const camera = feature === WebEngineView.MediaVideoCapture || feature === WebEngineView.MediaAudioVideoCapture
            const microphone = feature === WebEngineView.MediaAudioCapture || feature === WebEngineView.MediaAudioVideoCapture
            screen.pendingDevices = screen.pendingDevices.concat([{
                origin: securityOrigin, feature: feature, camera: camera, microphone: microphone }])
            screen.settleDevices()
        }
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
