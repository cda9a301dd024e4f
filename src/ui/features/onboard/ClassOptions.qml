import QtQuick
import Velmora

// The offline class grid: one cell per class name, as many columns as fit (at most four).
CustomGridSelection {
    id: root
    readonly property int columns: Math.max(1, Math.min(4, Math.floor((width + spacing) / (120 + spacing))))
    objectName: "classOptions"
    cellWidth: Math.floor((width - (columns - 1) * spacing) / columns)
}
