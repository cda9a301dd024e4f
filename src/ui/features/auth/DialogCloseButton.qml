import QtQuick
import Velmora
import Velmora.Core

// The round close control at the top right of the registration dialogs.
CircularIconButton {
    icon: "close"
    color: Theme.greyText
    iconSize: 20
    padding: 6
    Accessible.name: "Close"
}
