.pragma library
// Colours of option records come as 32-bit ARGB numbers (0xFF0077FF) or as colour texts.

function toColor(value) {
    if (typeof value === "number")
        return "#" + (value >>> 0).toString(16).padStart(8, "0")
    return value
}

// The colour at an alpha of 0 … 255, as the screens give fills ("the colour at alpha 20").
function withAlpha(value, alpha) {
    const c = Qt.lighter(toColor(value), 1.0)
    return Qt.rgba(c.r, c.g, c.b, alpha / 255)
}
