import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Velmora
import Velmora.Core

// The application shell: one window whose StackView mirrors the router's stack. The router names
// routes; which screen shows each route is decided here, and only here.
ApplicationWindow {
    id: window
    width: 1366
    height: 768
    minimumWidth: 1024
    minimumHeight: 640
    visible: true
    title: "velmora"
    color: Theme.surface
    font.family: Theme.fontFamily

    palette.highlight: Theme.primary
    palette.highlightedText: Theme.onPrimary
    palette.button: Theme.primary
    palette.buttonText: Theme.onPrimary
    palette.window: Theme.surface
    palette.windowText: Theme.onSurface
    palette.base: Theme.surface
    palette.text: Theme.onSurface
    palette.placeholderText: Theme.greyText

    // The screen of a route; null for a route whose screen is not part of this build.
    function screenOf(route: int): Component {
        switch (route) {
        case Route.Splash: return splashScreen
        case Route.PathNotFound: return pathNotFoundScreen
        case Route.IP: return ipScreen
        case Route.Auth: return authScreen
        case Route.UserDetail: return userDetailScreen
        case Route.UserDetailsOnline: return userDetailsOnlineScreen
        case Route.Board: return boardScreen
        case Route.Class: return classScreen
        case Route.Stream: return streamScreen
        case Route.Language: return languageScreen
        case Route.Dashboard: return dashboardScreen
        case Route.Subject: return subjectScreen
        case Route.Stem: return stemScreen
        case Route.Practice: return practiceScreen
        case Route.Tests: return testsScreen
        case Route.Reports: return reportsScreen
        case Route.CategoryReports: return categoryReportsScreen
        case Route.DocRead: return window.fromFile("features/document/DocReadScreen.qml")
        case Route.Audio: return audioScreen
        case Route.WebView: return window.fromFile("features/webview/WebViewScreen.qml")
        case Route.Search: return searchScreen
        case Route.HowTheAppWorks: return window.fromFile("features/howtheappworks/HowTheAppWorksScreen.qml")
        case Route.Profile: return profileScreen
        case Route.ContactUs: return contactUsScreen
        case Route.Faq: return faqScreen
        case Route.Error404: return notFoundPage
        default: return null
        }
    }

    // The screens whose QML loads the PDF renderer or the web engine are made from their files
    // when their route first opens (and kept), so that a start does not load those modules.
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
        Component.onCompleted: window.open(AppRouter.Push, AppRouter.current, {}, AppRouter.currentKey)
    }

    Connections {
        target: AppRouter
        function onNavigated(operation: int, route: int, args: var, key: int) {
            window.open(operation, route, args, key)
        }
    }

    Component { id: splashScreen; SplashScreen {} }
    Component { id: pathNotFoundScreen; PathNotFoundScreen {} }
    Component { id: ipScreen; IPScreen {} }
    Component { id: authScreen; AuthScreen {} }
    Component { id: userDetailScreen; UserDetailScreen {} }
    Component { id: userDetailsOnlineScreen; UserDetailsOnlineScreen {} }
    Component { id: boardScreen; BoardScreen {} }
    Component { id: classScreen; ClassScreen {} }
    Component { id: streamScreen; StreamScreen {} }
    Component { id: languageScreen; LanguageScreen {} }
    Component { id: dashboardScreen; DashboardScreen {} }
    Component { id: subjectScreen; SubjectScreen {} }
    Component { id: stemScreen; StemScreen {} }
    Component { id: practiceScreen; PracticeScreen {} }
    Component { id: testsScreen; TestsScreen {} }
    Component { id: reportsScreen; ReportsScreen {} }
    Component { id: categoryReportsScreen; CategoryReportsScreen {} }
    Component { id: audioScreen; AudioScreen {} }
    Component { id: searchScreen; SearchScreen {} }
    Component { id: profileScreen; ProfileScreen {} }
    Component { id: contactUsScreen; ContactUsScreen {} }
    Component { id: faqScreen; FaqScreen {} }
    Component { id: notFoundPage; Error404Page {} }

    // Above the dialogs too: a dialog's own messages (a refused password) show over it.
    MessageBarView { parent: Overlay.overlay }
    VideoNotAvailableModal {}

    // The platform's folder picker, shown when the program asks for a folder.
    FolderDialog {
        id: folderDialog
        objectName: "folderDialog"
        title: qsTr("Choose the content folder")
        onAccepted: FolderPicker.finish(String(selectedFolder))
        onRejected: FolderPicker.finish("")
    }
    Connections {
        target: FolderPicker
        function onRequested() { folderDialog.open() }
    }
}
