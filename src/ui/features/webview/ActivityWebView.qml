import QtQuick
import QtWebEngine
import Velmora.Core

// A web view as a web activity's pages get it: media that plays without a gesture, full screen,
// scripts that may open windows; navigations follow WebViewSession's rule and permissions are
// granted to the activity's own origin only. An address for another program is passed up
// (openElsewhereRequested), so the screen asks the pupil first. Every view of one activity uses
// the shared web environment, as a page opened in a new window must share its opener's.
WebEngineView {
    id: view
    signal openElsewhereRequested(url address)

    settings.playbackRequiresUserGesture: false
    settings.fullScreenSupportEnabled: true
    settings.javascriptCanOpenWindows: true
    settings.allowWindowActivationFromJavaScript: true
    settings.javascriptEnabled: true

    // Puts the view in the shared environment; before anything loads in it.
    function useSharedEnvironment() {
        const environment = WebViewSession.environment()
        if (environment)
            view.profile = environment
    }

    onNavigationRequested: (request) => {
        switch (WebViewSession.navigationFor(request.url)) {
        case WebViewSession.Allow:
            request.action = WebEngineNavigationRequest.AcceptRequest
            break
        case WebViewSession.AskToOpenElsewhere:
            request.action = WebEngineNavigationRequest.IgnoreRequest
            view.openElsewhereRequested(request.url)
            break
        default:
            request.action = WebEngineNavigationRequest.IgnoreRequest
        }
    }
    onFullScreenRequested: (request) => request.accept()
    onFeaturePermissionRequested: (securityOrigin, feature) =>
        view.grantFeaturePermission(securityOrigin, feature, WebViewSession.permissionAllowed(securityOrigin))
}
