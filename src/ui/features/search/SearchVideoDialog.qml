import QtQuick
import Velmora
import Velmora.Core

// The search video dialog: the item tapped in the results is already playing when it opens
// (SearchCubit.tapTile); however it goes away, the viewing is recorded and the player released
// (SearchCubit.closeVideo).
VideoDialog {
    objectName: "searchVideoDialog"
    namePrefix: "searchVideo"
    onClosed: SearchCubit.closeVideo()
}
