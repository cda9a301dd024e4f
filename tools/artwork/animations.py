"""The animations in assets/animations/, 200 x 200 at 30 frames a second."""

import math

from palette import *
from lottie import *

SIZE = (200, 200)
C = (100, 100)


def success():
    """A check mark drawn in a green circle, played once (2 s)."""
    frames = 60
    dots = [group("dot%d" % i, [ellipse(10, 10), fill(GREEN if i % 2 else ORANGE)],
                  p=(math.cos(i * math.pi / 4) * 78, math.sin(i * math.pi / 4) * 78)) for i in range(8)]
    return animation("success", SIZE, frames, [
        layer(0, "burst", dots, frames, p=C, s=anim([(26, [50, 50]), (46, [110, 110])]),
              o=anim([(26, 0), (32, 100), (50, 0)])),
        layer(0, "ring", [group("ring", [ellipse(150, 150), stroke(GREEN_SOFT, 6), trim(anim([(0, 0), (20, 100)]))], r=-90)],
              frames, p=C),
        layer(0, "disc", [group("disc", [ellipse(124, 124), fill(GREEN)])], frames, p=C,
              s=anim([(4, [0, 0]), (20, [100, 100])], OVERSHOOT)),
        layer(0, "check", [group("check", [shape([(-28, 2), (-8, 22), (30, -18)]), stroke(WHITE, 12),
                                          trim(anim([(16, 0), (34, 100)]))])], frames, p=C),
    ])


def error2():
    """A warning sign that shakes, with a ring pulsing out (loops every 3 s)."""
    frames = 90
    return animation("error2", SIZE, frames, [
        layer(0, "halo", [group("halo", [ellipse(170, 170), fill(ORANGE_MIST)])], frames, p=C,
              s=anim([(0, [92, 92]), (45, [100, 100]), (90, [92, 92])])),
        layer(0, "pulse", [group("pulse", [ellipse(110, 110), stroke(ORANGE, 4)])], frames, p=C,
              s=anim([(0, [100, 100]), (60, [155, 155])], LINEAR), o=anim([(0, 90), (60, 0), (90, 0)])),
        layer(0, "sign", [
            group("mark", [rect(12, 40, 6, (0, -10)), fill(WHITE)]),
            group("dot", [ellipse(13, 13, (0, 26)), fill(WHITE)]),
            group("disc", [ellipse(110, 110), fill(ORANGE)]),
        ], frames, p=C, r=anim([(0, 0), (8, -10), (16, 9), (24, -6), (32, 3), (40, 0), (90, 0)])),
    ])


def page(name, w, h, p=(0, 0), rotation=0, lines=4, accent=None):
    items = []
    for i in range(lines):
        lw = (w - 28) * (0.6 if i == lines - 1 else 1)
        y = -h / 2 + 20 + i * 14
        items.append(group("line%d" % i, [shape([(-w / 2 + 14, y), (-w / 2 + 14 + lw, y)]), stroke(BLUE_TRACK, 5)]))
    if accent:
        items.append(group("accent", [ellipse(12, 12, (w / 2 - 16, -h / 2 + 16)), fill(accent)]))
    items.append(group("sheet", [rect(w, h, 8), fill(WHITE), stroke(GREY_BORDER, 2)]))
    return group(name, items, p=p, r=rotation)


def magnifier_items(r=24, question=False):
    items = []
    if question:
        items.append(group("q", [shape([(-8, -6), (-7, -13), (0, -15), (7, -13), (8, -7), (0, -1), (0, 5)],
                                       smooth=[([0, 0], [0, -4]), ([-2, 2], [2, -2]), ([-4, 0], [4, 0]), ([-2, -2], [2, 2]),
                                               ([0, -3], [0, 3]), ([0, -3], [0, 3]), ([0, 0], [0, 0])]),
                                 stroke(ORANGE, 5)]))
        items.append(group("qdot", [ellipse(6, 6, (0, 13)), fill(ORANGE)]))
    items += [group("glint", [shape([(-r * 0.55, -r * 0.05), (-r * 0.1, -r * 0.55)],
                                    smooth=[([0, 0], [0, -r * 0.3]), ([-r * 0.3, 0], [0, 0])]), stroke(WHITE, 4)]),
              group("ring", [ellipse(2 * r, 2 * r), stroke(BLUE, 8)]),
              group("glass", [ellipse(2 * r, 2 * r), fill(WHITE, 85)]),
              group("handle", [shape([(r * 0.75, r * 0.75), (r * 1.6, r * 1.6)]), stroke(DARK, 10)])]
    return items


def search_404():
    """A magnifier searching a blank page, a question mark in its glass (loops every 3 s)."""
    frames = 90
    path = [(0, [86, 92]), (22, [122, 78]), (45, [116, 116]), (68, [80, 112]), (90, [86, 92])]
    return animation("search_404", SIZE, frames, [
        layer(0, "halo", [group("halo", [ellipse(176, 176), fill(BLUE_HAZE)])], frames, p=C),
        layer(0, "page", [page("page", 96, 120, lines=5)], frames, p=(96, 100), r=-4),
        layer(0, "magnifier", magnifier_items(26, question=True), frames, p=anim(path)),
    ])


def searching():
    """A magnifier circling over a stack of pages, 4 s a turn."""
    frames = 120
    sparkles = [group("s%d" % i, [ellipse(8, 8, pos), fill(BLUE_PALE if i % 2 else ORANGE)])
                for i, pos in enumerate([(-70, -60), (72, -50), (66, 64)])]
    return animation("searching", SIZE, frames, [
        layer(0, "halo", [group("halo", [ellipse(176, 176), fill(BLUE_HAZE)])], frames, p=C),
        layer(0, "sparkles", sparkles, frames, p=C, o=anim([(0, 20), (30, 100), (60, 20), (90, 100), (120, 20)])),
        layer(0, "pages", [page("front", 84, 104, (8, 4), 6, 5, GREEN), page("back", 84, 104, (-10, -4), -8, 4, ORANGE)],
              frames, p=C),
        layer(0, "orbit", [group("magnifier", magnifier_items(22), p=(34, 0),
                                 r=anim([(0, 0), (120, -360)], LINEAR))],
              frames, p=(96, 96), r=anim([(0, 0), (120, 360)], LINEAR)),
    ])


def authentication():
    """A phone whose code dots fill one by one, then a green check (loops every 3 s)."""
    frames = 90
    dots = []
    for i in range(4):
        t = 12 + i * 10
        dots.append(layer(0, "code%d" % i, [group("d", [ellipse(12, 12), fill(BLUE)])], frames,
                          p=(76 + i * 16, 128), o=anim([(0, 20), (t, 20), (t + 4, 100), (80, 100), (88, 20), (90, 20)]),
                          s=anim([(t, [60, 60]), (t + 6, [100, 100])], OVERSHOOT)))
    return animation("authentication", SIZE, frames, [
        layer(0, "halo", [group("halo", [ellipse(180, 180), fill(BLUE_HAZE)])], frames, p=C),
        layer(0, "phone", [
            group("notch", [rect(26, 4, 2, (0, -62)), fill(GREY_LIGHT)]),
            group("screen", [rect(80, 136, 10), fill(WHITE)]),
            group("body", [rect(94, 156, 18), fill(DARK)]),
        ], frames, p=(100, 104)),
        layer(0, "lock", [
            group("keyhole", [ellipse(8, 8, (0, 2)), fill(WHITE)]),
            group("body", [rect(36, 28, 6, (0, 4)), fill(BLUE)]),
            group("shackle", [shape([(-11, -10), (-11, -18), (11, -18), (11, -10)],
                                    smooth=[([0, 0], [0, 0]), ([0, 6], [0, -12]), ([0, -12], [0, 6]), ([0, 0], [0, 0])]),
                              stroke(BLUE, 5)]),
        ], frames, p=(100, 86)),
    ] + dots + [
        layer(0, "check", [group("badge", [shape([(-9, 1), (-3, 7), (9, -6)]), stroke(WHITE, 5)]),
                           group("disc", [ellipse(40, 40), fill(GREEN)])], frames, p=(138, 150),
              s=anim([(0, [0, 0]), (52, [0, 0]), (62, [100, 100]), (82, [100, 100]), (88, [0, 0]), (90, [0, 0])], OVERSHOOT)),
    ])


def network():
    """The host PC in the middle, three devices around it, signals travelling both ways (3 s loop)."""
    frames = 90
    host = (100, 96)
    devices = [(36, 46), (164, 46), (100, 168)]

    def device(name, pos):
        return layer(0, name, [group("screen", [rect(26, 16, 2, (0, -2)), fill(BLUE_MIST)]),
                               group("body", [rect(32, 24, 4, (0, -2)), fill(BLUE)]),
                               group("base", [rect(40, 5, 2, (0, 12)), fill(GREY)])], frames, p=pos)

    links = [layer(0, "link%d" % i, [group("l", [shape([host, d]), stroke(BLUE_PALE, 4)])], frames)
             for i, d in enumerate(devices)]
    signals = []
    for i, d in enumerate(devices):
        start = i * 10
        out_keys = [(0, list(host)), (start, list(host)), (start + 40, list(d)), (90, list(d))]
        signals.append(layer(0, "signal%d" % i, [group("s", [ellipse(10, 10), fill(ORANGE if i == 1 else GREEN)])],
                             frames, p=anim(out_keys), o=anim([(0, 0), (start, 0), (start + 4, 100), (start + 36, 100),
                                                              (start + 42, 0), (90, 0)])))
    return animation("network", SIZE, frames, [
        layer(0, "halo", [group("halo", [ellipse(180, 180), fill(BLUE_HAZE)])], frames, p=C),
        layer(0, "wave", [group("w", [ellipse(70, 70), stroke(BLUE_SOFT, 3)])], frames, p=host,
              s=anim([(0, [80, 80]), (60, [170, 170])], LINEAR), o=anim([(0, 80), (60, 0), (90, 0)])),
    ] + links + signals + [device("device%d" % i, d) for i, d in enumerate(devices)] + [
        layer(0, "host", [group("screen", [rect(46, 30, 3, (0, -4)), fill(BLUE_MIST)]),
                          group("light", [ellipse(6, 6, (16, -12)), fill(GREEN)]),
                          group("frame", [rect(56, 40, 6, (0, -4)), fill(DARK)]),
                          group("stand", [rect(10, 10, 0, (0, 20)), fill(GREY)]),
                          group("foot", [rect(32, 5, 2.5, (0, 26)), fill(GREY)])], frames, p=host),
    ])


ALL = {"success": success, "error2": error2, "search_404": search_404, "searching": searching,
       "authentication": authentication, "network": network}
