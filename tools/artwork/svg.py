"""Small builders for flat SVG pictures: shapes as strings, and the figures the pictures share.

Only what Qt's SVG renderer draws is used: paths, basic shapes, linear gradients, opacity and
transforms. No text: letters are outlines made by the artwork tool."""

from palette import *


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), fmt(v)))
    return " ".join(out)


def document(width, height, body, view=None):
    view = view or "0 0 %s %s" % (width, height)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s">\n%s\n</svg>\n'
            % (width, height, view, "\n".join(flatten(body))))


def flatten(items):
    for item in items:
        if isinstance(item, (list, tuple)):
            yield from flatten(item)
        elif item:
            yield item


def rect(x, y, w, h, fill, rx=0, **kw):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=rx or None, fill=fill, **kw)


def circle(cx, cy, r, fill, **kw):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, fill=fill, **kw)


def ellipse(cx, cy, rx, ry, fill, **kw):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)


def path(d, fill="none", **kw):
    return "<path %s/>" % attrs(d=d, fill=fill, **kw)


def line(d, stroke, width=2, **kw):
    """An open stroked path with round ends."""
    return path(d, "none", stroke=stroke, stroke_width=width, stroke_linecap="round",
                stroke_linejoin="round", **kw)


def group(items, transform=None, **kw):
    return ["<g %s>" % attrs(transform=transform, **kw)] + list(flatten(items)) + ["</g>"]


def linear_gradient(ident, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%s" stop-color="%s"/>' % (fmt(o), c) for o, c in stops)
    return ('<defs><linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient></defs>'
            % (ident, fmt(x1), fmt(y1), fmt(x2), fmt(y2), s))


# ------------------------------------------------------------------ shared pieces

def ground(cx, y, w, colour=BLUE_MIST):
    return ellipse(cx, y, w / 2, w / 14, colour)


def backdrop(cx, cy, r, colour=BLUE_HAZE):
    """The soft blob every illustration stands on."""
    k = r
    d = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %sZ"
         % tuple(fmt(v) for v in (
             cx - k, cy,
             cx - k, cy - k * 0.62, cx - k * 0.5, cy - k * 0.98, cx + k * 0.08, cy - k * 0.95,
             cx + k * 0.7, cy - k * 0.92, cx + k * 1.02, cy - k * 0.45, cx + k * 0.98, cy + k * 0.05,
             cx + k * 0.94, cy + k * 0.6, cx + k * 0.45, cy + k * 0.9, cx - k * 0.08, cy + k * 0.86,
             cx - k * 0.62, cy + k * 0.82, cx - k, cy + k * 0.5, cx - k, cy)))
    return path(d, colour)


def sparkle(x, y, s, colour=BLUE_PALE):
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %sZ" % tuple(fmt(v) for v in (
        x, y - s, x, y, x + s, y, x, y, x, y + s, x, y, x - s, y, x, y, x, y - s))
    return path(d, colour)


def dots(x, y, colour=BLUE_PALE, n=3, gap=8, r=2):
    return [circle(x + i * gap, y, r, colour) for i in range(n)]


def book(x, y, w, h, cover, pages=WHITE, spine=None):
    """A closed book lying flat, seen from the front."""
    spine = spine or cover
    return [rect(x, y, w, h, cover, rx=3),
            rect(x + 4, y + h - 7, w - 8, 4, pages, rx=1.5),
            rect(x, y, 6, h, spine, rx=3, opacity=0.55)]


def open_book(cx, y, w, h, cover=BLUE, page=WHITE, lines=BLUE_TRACK):
    half = w / 2
    items = [path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                cx - half - 6, y + 6, cx - half / 2, y - 2, cx, y + 8, cx, y + h + 8,
                cx - half / 2, y + h - 2, cx - half - 6, y + h + 6)), cover),
             path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                cx + half + 6, y + 6, cx + half / 2, y - 2, cx, y + 8, cx, y + h + 8,
                cx + half / 2, y + h - 2, cx + half + 6, y + h + 6)), cover)]
    for side in (-1, 1):
        items.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
            cx + side * half, y, cx + side * half / 2, y - 8, cx, y + 2, cx, y + h,
            cx + side * half / 2, y + h - 8, cx + side * half, y + h)), page))
        for i in range(4):
            ly = y + 10 + i * (h - 20) / 4
            x1, x2 = (cx + side * (half - 8), cx + side * 8)
            items.append(line("M%s %s Q%s %s %s %s" % tuple(fmt(v) for v in (
                x1, ly, (x1 + x2) / 2, ly - 5, x2, ly + 1)), lines, 2))
    return items


def person(cx, top, s=1.0, shirt=BLUE, trousers=DARK, hair_style="short", skin=SKIN, arm=None):
    """A standing pupil, 150 * s high, facing us. `arm` draws something held in front."""
    def p(v):
        return fmt(v)
    head_r = 17 * s
    hx, hy = cx, top + head_r + 4 * s
    items = []
    # legs
    items.append(rect(cx - 13 * s, top + 98 * s, 11 * s, 48 * s, trousers, rx=4 * s))
    items.append(rect(cx + 2 * s, top + 98 * s, 11 * s, 48 * s, trousers, rx=4 * s))
    items.append(ellipse(cx - 9 * s, top + 147 * s, 10 * s, 4 * s, DARK))
    items.append(ellipse(cx + 9 * s, top + 147 * s, 10 * s, 4 * s, DARK))
    # body
    items.append(path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        p(cx - 24 * s), p(top + 104 * s), p(cx - 26 * s), p(top + 48 * s), p(cx), p(top + 44 * s),
        p(cx + 24 * s), p(top + 104 * s), p(cx + 26 * s), p(top + 48 * s), p(cx), p(top + 44 * s)), shirt))
    items.append(rect(cx - 24 * s, top + 98 * s, 48 * s, 8 * s, shirt, rx=3 * s))
    items.append(path("M%s %s L%s %s L%s %s Z" % (p(cx - 6 * s), p(top + 45 * s), p(cx), p(top + 56 * s),
                                                p(cx + 6 * s), p(top + 45 * s)), WHITE, opacity=0.9))
    # neck and head
    items.append(rect(cx - 5 * s, top + 36 * s, 10 * s, 10 * s, SKIN_SHADE, rx=3 * s))
    items.append(circle(hx, hy, head_r, skin))
    if hair_style == "short":
        items.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            p(hx - head_r - 1 * s), p(hy + 2 * s), p(hx - head_r), p(hy - head_r - 6 * s), p(hx + 2 * s), p(hy - head_r - 2 * s),
            p(hx + head_r + 4 * s), p(hy - head_r + 2 * s), p(hx + head_r + 1 * s), p(hy + 1 * s),
            p(hx + 2 * s), p(hy - 10 * s), p(hx - head_r - 1 * s), p(hy + 2 * s)), HAIR))
    else:  # long hair with a band
        items.insert(0, path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            p(hx - head_r - 3 * s), p(hy + 30 * s), p(hx - head_r - 6 * s), p(hy - head_r - 8 * s), p(hx), p(hy - head_r - 5 * s),
            p(hx + head_r + 6 * s), p(hy - head_r - 8 * s), p(hx + head_r + 3 * s), p(hy + 30 * s)), HAIR))
        items.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            p(hx - head_r - 1 * s), p(hy + 4 * s), p(hx - head_r), p(hy - head_r - 6 * s), p(hx), p(hy - head_r - 3 * s),
            p(hx + head_r), p(hy - head_r - 6 * s), p(hx + head_r + 1 * s), p(hy + 4 * s),
            p(hx), p(hy - 9 * s), p(hx - head_r - 1 * s), p(hy + 4 * s)), HAIR))
        items.append(line("M%s %s Q%s %s %s %s" % (p(hx - 13 * s), p(hy - 10 * s), p(hx), p(hy - 17 * s),
                                                  p(hx + 13 * s), p(hy - 10 * s)), ORANGE, 3 * s))
    # face
    items.append(circle(hx - 6 * s, hy + 2 * s, 1.8 * s, DARK))
    items.append(circle(hx + 6 * s, hy + 2 * s, 1.8 * s, DARK))
    items.append(line("M%s %s Q%s %s %s %s" % (p(hx - 5 * s), p(hy + 8 * s), p(hx), p(hy + 12 * s),
                                              p(hx + 5 * s), p(hy + 8 * s)), DARK, 1.6 * s))
    items.append(circle(hx - 11 * s, hy + 7 * s, 2.6 * s, "#F29C8A", opacity=0.45))
    items.append(circle(hx + 11 * s, hy + 7 * s, 2.6 * s, "#F29C8A", opacity=0.45))
    # arms bent towards the chest, holding `arm`
    for side in (-1, 1):
        items.append(line("M%s %s Q%s %s %s %s" % (p(cx + side * 22 * s), p(top + 54 * s), p(cx + side * 30 * s),
                                                  p(top + 80 * s), p(cx + side * 10 * s), p(top + 80 * s)), shirt, 10 * s))
        items.append(circle(cx + side * 9 * s, top + 80 * s, 5 * s, skin))
    if arm:
        items.append(arm)
    return items


def monitor(x, y, w, h, screen=BLUE_MIST, frame=DARK):
    return [rect(x, y, w, h, frame, rx=6),
            rect(x + 5, y + 5, w - 10, h - 14, screen, rx=3),
            rect(x + w / 2 - 6, y + h, 12, 12, GREY),
            rect(x + w / 2 - 22, y + h + 10, 44, 5, GREY, rx=2.5)]


def magnifier(cx, cy, r, ring=BLUE, glass=WHITE, handle=DARK, width=None):
    width = width or r * 0.32
    hx, hy = cx + r * 0.72, cy + r * 0.72
    return [line("M%s %s L%s %s" % (fmt(hx), fmt(hy), fmt(cx + r * 1.55), fmt(cy + r * 1.55)), handle, width * 1.5),
            circle(cx, cy, r, glass, opacity=0.85),
            circle(cx, cy, r, "none", stroke=ring, stroke_width=width),
            path("M%s %s A%s %s 0 0 1 %s %s" % (fmt(cx - r * 0.55), fmt(cy - r * 0.1), fmt(r * 0.6), fmt(r * 0.6),
                                              fmt(cx - r * 0.05), fmt(cy - r * 0.58)),
                 stroke=WHITE, stroke_width=width * 0.6, stroke_linecap="round", opacity=0.9)]


def paper(x, y, w, h, colour=WHITE, lines=BLUE_TRACK, n=4, accent=None):
    items = [rect(x, y, w, h, colour, rx=6, stroke=GREY_BORDER, stroke_width=1.5)]
    for i in range(n):
        ly = y + 16 + i * 12
        lw = (w - 24) * (0.6 if i == n - 1 else 1)
        items.append(line("M%s %s H%s" % (fmt(x + 12), fmt(ly), fmt(x + 12 + lw)), lines, 4))
    if accent:
        items.append(circle(x + w - 14, y + 14, 6, accent))
    return items


def plant(x, y, s=1.0):
    return [path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                x, y, x - 16 * s, y - 18 * s, x - 4 * s, y - 40 * s, x + 2 * s, y - 18 * s, x, y)), GREEN),
            path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % tuple(fmt(v) for v in (
                x, y, x + 18 * s, y - 12 * s, x + 14 * s, y - 32 * s, x + 2 * s, y - 14 * s, x, y)), GREEN, opacity=0.75),
            path("M%s %s L%s %s L%s %s L%s %s Z" % tuple(fmt(v) for v in (
                x - 11 * s, y, x + 11 * s, y, x + 8 * s, y + 16 * s, x - 8 * s, y + 16 * s)), ORANGE)]


def check_badge(cx, cy, r, colour=GREEN):
    return [circle(cx, cy, r, colour),
            line("M%s %s L%s %s L%s %s" % tuple(fmt(v) for v in (
                cx - r * 0.45, cy + r * 0.02, cx - r * 0.1, cy + r * 0.36, cx + r * 0.48, cy - r * 0.32)), WHITE, r * 0.28)]
