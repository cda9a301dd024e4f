import QtQuick
import QtQuick.Controls
import Velmora
import Velmora.Core

// A white page with the program logo. Two seconds after it is first shown it starts the splash
// work; the start-up decision follows AppInitialized.
Page {
    id: screen
    property int routeKey: 0
    property var routeArgs: ({})
    objectName: "SplashScreen"

    background: Rectangle { color: Theme.white }

    ZeltoLogo {
        anchors.centerIn: parent
    }

    Component.onCompleted: SplashCubit.screenShown()

    Connections {
        target: SplashCubit
        function onStateChanged() {
            if (SplashCubit.status === SplashCubit.Initialized)
                StartupRouting.decide(screen.routeKey)
        }
    }
}
