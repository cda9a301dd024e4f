import QtQuick
import QtWebEngine
import Velmora.Core

// A web view as a web activity's pages get it: media that plays without a gesture, full screen,
// scripts that may open windows; navigations follow WebViewSession's rule. An address for another
// program and a page's wish for the camera or the microphone are passed up
// (openElsewhereRequested, deviceRequested), so the screen asks the pupil first. Every view of one activity uses
// the shared web environment, as a page opened in a new window must share its opener's.
WebEngineView {
    id: view
    signal openElsewhereRequested(url address)
    // {view, origin, feature, camera, microphone}: answered with view.grantFeaturePermission.
    signal deviceRequested(var request)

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
    onFeaturePermissionRequested: (securityOrigin, feature) => {
        const camera = feature === WebEngineView.MediaVideoCapture || feature === WebEngineView.MediaAudioVideoCapture
        const microphone = feature === WebEngineView.MediaAudioCapture || feature === WebEngineView.MediaAudioVideoCapture
        view.deviceRequested({view: view, origin: securityOrigin, feature: feature, camera: camera, microphone: microphone})
    }
}
