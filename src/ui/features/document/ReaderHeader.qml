import QtQuick
import Velmora

// The document reader's header: back, the item's name, the logo.
LogoHeader {
    objectName: "readerHeader"
}
