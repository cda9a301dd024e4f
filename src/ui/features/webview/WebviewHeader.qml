import QtQuick
import Velmora

// The web viewer's header: back, no title, the logo.
LogoHeader {
    objectName: "webviewHeader"
    title: ""
}
