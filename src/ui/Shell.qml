import QtQuick
import QtQuick.Controls
import Velmora
import Velmora.Core

// The application shell: a StackView that mirrors the router's stack. The router names routes;
// which screen shows each route is decided here, and only here. The window (Main.qml) makes it
// behind its first frame.
FocusScope {
    id: shell
    objectName: "shell"
    focus: true

    // The screen of a route; null for a route whose screen is not part of this build.
    function screenOf(route: int): Component {
        switch (route) {
        case Route.Splash: return splashScreen
        case Route.PathNotFound: return shell.fromFile("features/pathnotfound/PathNotFoundScreen.qml")
        case Route.IP: return shell.fromFile("features/ip/IPScreen.qml")
        case Route.Auth: return shell.fromFile("features/auth/AuthScreen.qml")
        case Route.UserDetail: return shell.fromFile("features/auth/UserDetailScreen.qml")
        case Route.UserDetailsOnline: return shell.fromFile("features/auth/UserDetailsOnlineScreen.qml")
        case Route.Board: return shell.fromFile("features/onboard/BoardScreen.qml")
        case Route.Class: return shell.fromFile("features/onboard/ClassScreen.qml")
        case Route.Stream: return shell.fromFile("features/onboard/StreamScreen.qml")
        case Route.Language: return shell.fromFile("features/onboard/LanguageScreen.qml")
        case Route.Dashboard: return shell.fromFile("features/dashboard/DashboardScreen.qml")
        case Route.Subject: return shell.fromFile("features/subject/SubjectScreen.qml")
        case Route.Stem: return shell.fromFile("features/stem/StemScreen.qml")
        case Route.Practice: return shell.fromFile("features/assessment/PracticeScreen.qml")
        case Route.Tests: return shell.fromFile("features/assessment/TestsScreen.qml")
        case Route.Reports: return shell.fromFile("features/reports/ReportsScreen.qml")
        case Route.CategoryReports: return shell.fromFile("features/reports/CategoryReportsScreen.qml")
        case Route.DocRead: return shell.fromFile("features/document/DocReadScreen.qml")
        case Route.Audio: return shell.fromFile("features/audio/AudioScreen.qml")
        case Route.WebView: return shell.fromFile("features/webview/WebViewScreen.qml")
        case Route.Search: return shell.fromFile("features/search/SearchScreen.qml")
        case Route.HowTheAppWorks: return shell.fromFile("features/howtheappworks/HowTheAppWorksScreen.qml")
        case Route.Profile: return shell.fromFile("features/profile/ProfileScreen.qml")
        case Route.ContactUs: return shell.fromFile("features/contactus/ContactUsScreen.qml")
        case Route.Faq: return shell.fromFile("features/faq/FaqScreen.qml")
        case Route.Error404: return notFoundPage
        default: return null
        }
    }

    // A screen is made from its file when its route first opens (and kept): a start compiles only
    // the splash screen's QML, and the modules a screen imports (the PDF renderer, the web engine)
    // are loaded with it.
    property var screensFromFiles: ({})
    function fromFile(file: string): Component {
        if (!screensFromFiles[file])
            screensFromFiles[file] = Qt.createComponent(file)
        return screensFromFiles[file]
    }

    function open(operation: int, route: int, args: var, key: int) {
        const screen = screenOf(route)
        const props = {
            routeKey: key,
            routeArgs: screen !== null ? args : { message: qsTr("This screen is not available in this version.") }
        }
        const component = screen !== null ? screen : notFoundPage
        switch (operation) {
        case AppRouter.Push: stack.push(component, props); break
        case AppRouter.Replace: stack.replace(stack.currentItem, component, props); break
        case AppRouter.ReplaceAll: stack.replace(null, component, props); break
        case AppRouter.Pop: stack.pop(); break
        }
    }

    StackView {
        id: stack
        objectName: "routeStack"
        anchors.fill: parent
        focus: true
        Component.onCompleted: shell.open(AppRouter.Push, AppRouter.current, {}, AppRouter.currentKey)
    }

    Connections {
        target: AppRouter
        function onNavigated(operation: int, route: int, args: var, key: int) {
            shell.open(operation, route, args, key)
        }
    }

    Component { id: splashScreen; SplashScreen {} }
    Component { id: notFoundPage; Error404Page {} }

    // Above the dialogs too: a dialog's own messages (a refused password) show over it.
    MessageBarView { parent: Overlay.overlay }
    VideoNotAvailableModal {}

    // The platform's folder picker, made with the first request for a folder (it then answers the
    // later ones itself).
    Loader {
        id: folderPicker
        active: false
        source: "common/FolderPickerDialog.qml"
    }
    Connections {
        target: FolderPicker
        function onRequested() { folderPicker.active = true }
    }
}
