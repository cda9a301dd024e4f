.pragma library
// The last value each keyed percent bar was drawn at, so a bar whose list row is rebuilt after
// scrolling shows its value at once instead of growing from zero again.

const limit = 512
let order = []
let values = {}

function recall(key) {
    return Object.prototype.hasOwnProperty.call(values, key) ? values[key] : undefined
}

function keep(key, value) {
    if (!Object.prototype.hasOwnProperty.call(values, key)) {
        order.push(key)
        if (order.length > limit)
            delete values[order.shift()]
    }
    values[key] = value
}
