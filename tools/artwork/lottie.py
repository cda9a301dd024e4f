"""Lottie animations in the older keyframe form that Qt's player animates: every keyframe
carries its start "s" and end "e" values and its easing, and a last keyframe holds only "t"."""

import json

from palette import rgb

EASE = ([0.4], [1.0], [0.6], [0.0])      # in-x, in-y, out-x, out-y: a soft ease in and out
LINEAR = ([1.0], [1.0], [0.0], [0.0])
OVERSHOOT = ([0.3], [1.35], [0.55], [0.0])


def static(value):
    return {"a": 0, "k": value}


def anim(keys, easing=EASE):
    """keys: [(frame, value), …]; a value is a number or a list."""
    ix, iy, ox, oy = easing
    frames = []
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        s = v0 if isinstance(v0, list) else [v0]
        e = v1 if isinstance(v1, list) else [v1]
        n = len(s) if len(s) > 1 else 1
        frames.append({"t": t0, "s": s, "e": e,
                       "i": {"x": ix * n, "y": iy * n}, "o": {"x": ox * n, "y": oy * n}})
    frames.append({"t": keys[-1][0]})
    return {"a": 1, "k": frames}


def prop(v):
    return v if isinstance(v, dict) else static(v)


def transform(p=(0, 0), a=(0, 0), s=(100, 100), r=0, o=100):
    return {"ty": "tr", "p": prop(list(p) if isinstance(p, tuple) else p), "a": prop(list(a)),
            "s": prop(list(s) if isinstance(s, tuple) else s), "r": prop(r), "o": prop(o),
            "sk": static(0), "sa": static(0)}


def group(name, items, **tr):
    return {"ty": "gr", "nm": name, "it": items + [transform(**tr)]}


def ellipse(w, h, p=(0, 0)):
    return {"ty": "el", "d": 1, "p": static(list(p)), "s": prop([w, h] if not isinstance(w, dict) else w)}


def rect(w, h, r=0, p=(0, 0)):
    return {"ty": "rc", "d": 1, "p": static(list(p)), "s": static([w, h]), "r": static(r)}


def shape(points, closed=False, smooth=None):
    """A path through points; `smooth` gives each point's (in, out) tangents when wanted."""
    n = len(points)
    tangents = smooth or [([0, 0], [0, 0])] * n
    return {"ty": "sh", "d": 1, "ks": static({
        "i": [list(t[0]) for t in tangents], "o": [list(t[1]) for t in tangents],
        "v": [list(p) for p in points], "c": closed})}


def fill(colour, o=100):
    return {"ty": "fl", "c": static(rgb(colour)), "o": prop(o), "r": 1}


def stroke(colour, width, o=100):
    return {"ty": "st", "c": static(rgb(colour)), "o": prop(o), "w": static(width), "lc": 2, "lj": 2, "ml": 4}


def trim(end, start=0):
    return {"ty": "tm", "s": prop(start), "e": prop(end), "o": static(0), "m": 1}


def layer(index, name, shapes, frames, p=(0, 0), a=(0, 0), s=(100, 100), r=0, o=100, ip=0, op=None):
    return {"ddd": 0, "ind": index, "ty": 4, "nm": name, "sr": 1, "ao": 0, "bm": 0,
            "ks": {"p": prop(list(p) + [0] if isinstance(p, tuple) else p),
                   "a": static(list(a) + [0]),
                   "s": prop(list(s) + [100] if isinstance(s, tuple) else s),
                   "r": prop(r), "o": prop(o)},
            # One frame past the end, so a player stopped on the last frame still draws the layer.
            "shapes": shapes, "ip": ip, "op": op if op is not None else frames + 1, "st": 0}


def animation(name, size, frames, layers, fps=30):
    w, h = size
    # The player draws the first layer on top; callers list layers from back to front.
    ordered = list(reversed(layers))
    for i, l in enumerate(ordered, start=1):
        l["ind"] = i
    return {"v": "5.5.2", "fr": fps, "ip": 0, "op": frames, "w": w, "h": h, "nm": name, "ddd": 0,
            "assets": [], "layers": ordered}


def dump(data):
    return json.dumps(data, separators=(",", ":")) + "\n"
