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
// over only after the pupil agrees. Escape leaves.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    property real progress: 0
    property string currentAddress
    property url pendingExternal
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
        onFeaturePermissionRequested: (securityOrigin, feature) =>
            view.grantFeaturePermission(securityOrigin, feature, WebViewSession.permissionAllowed(securityOrigin))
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
}
