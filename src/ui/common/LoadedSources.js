.pragma library
// Image sources that have loaded once in this process. An image shown again is drawn at once,
// without the loading placeholder, even while the image cache fetches it again.

const limit = 256
let order = []
let known = {}

function has(key) {
    return known[key] === true
}

function remember(key) {
    if (known[key] === true)
        return
    known[key] = true
    order.push(key)
    if (order.length > limit)
        delete known[order.shift()]
}
