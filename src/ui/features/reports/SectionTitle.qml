import QtQuick
import Velmora.Core

// The title of a section of the reports overview.
Text {
    color: Theme.darkText
    font.pixelSize: 20
    font.weight: Font.DemiBold
    topPadding: 8
}
