"""The illustrations in assets/images/svgs/: flat scenes on a soft blob, 320 x 240 unless a
screen wants another shape."""

from palette import *
from svg import *

W, H = 320, 240


def not_found():
    # A pupil-sized "404" drawn with round strokes, a lost page and a magnifier.
    four = lambda x: line("M%d 150 L%d 150 M%d 100 L%d 158 L%d 150 L%d 150 M%d 124 L%d 184" % (
        x + 36, x + 36, x + 30, x, x, x + 44, x + 32, x + 32), BLUE, 14)
    four_alt = lambda x: line("M%d 92 L%d 152 L%d 152 M%d 118 L%d 178" % (x + 24, x - 4, x + 44, x + 30, x + 30), BLUE, 14)
    body = [backdrop(160, 128, 118),
            ground(160, 204, 250),
            four_alt(56),
            ellipse(160, 136, 28, 40, "none", stroke=BLUE_SOFT, stroke_width=14),
            four_alt(222),
            group(paper(132, 44, 40, 50, n=2), transform="rotate(-12 152 70)"),
            magnifier(200, 72, 16),
            sparkle(44, 64, 8), sparkle(280, 176, 6, ORANGE), dots(250, 48)]
    return document(W, H, body)


def version():
    body = [rect(0, 0, 40, 40, BLUE_MIST, rx=10),
            rect(12, 7, 16, 26, BLUE, rx=3.5),
            rect(14.5, 10, 11, 17, WHITE, rx=1.5),
            circle(20, 30, 1.4, WHITE),
            circle(29, 28, 7, GREEN, stroke=WHITE, stroke_width=2),
            line("M26 28.2 L28.3 30.4 L32 26.3", WHITE, 1.8)]
    return document(40, 40, body)


def usb_not_found():
    body = [backdrop(160, 124, 112),
            ground(160, 206, 240),
            # laptop
            rect(70, 80, 150, 96, DARK, rx=8), rect(77, 87, 136, 82, BLUE_MIST, rx=4),
            path("M54 176 H236 L226 190 H64 Z", GREY_LIGHT), rect(128, 176, 34, 5, GREY, rx=2.5),
            # empty folder on the screen
            path("M113 112 H133 L139 118 H177 V150 H113 Z", BLUE_PALE),
            path("M113 122 H177 V150 H113 Z", BLUE_SOFT),
            line("M139 136 H151", WHITE, 3),
            # the drive, unplugged, with a dashed path to the port
            group([rect(252, 98, 30, 62, BLUE, rx=7), rect(258, 82, 18, 18, GREY_LIGHT, rx=2),
                   rect(262, 86, 4, 5, GREY), rect(268, 86, 4, 5, GREY),
                   circle(267, 140, 6, WHITE, opacity=0.9)], transform="rotate(14 267 120)"),
            line("M252 150 Q236 178 222 168", GREY, 2.5, stroke_dasharray="5 6"),
            # question badge
            circle(250, 62, 17, ORANGE),
            line("M244.5 57 Q245 50 251 50 Q257 50.5 257 56 Q257 60 251 62 V65", WHITE, 3.4),
            circle(251, 71, 2.1, WHITE),
            sparkle(48, 72, 8), sparkle(290, 192, 6), dots(58, 200)]
    return document(W, H, body)


def app_detail_popup():
    body = [backdrop(160, 122, 108),
            ground(160, 208, 220),
            rect(98, 30, 124, 170, DARK, rx=16), rect(105, 38, 110, 154, WHITE, rx=10),
            rect(118, 52, 84, 10, BLUE_TRACK, rx=5)]
    for i, selected in enumerate((False, True, False)):
        y = 74 + i * 36
        body += [rect(116, y, 88, 28, BLUE_MIST if selected else WHITE, rx=8,
                      stroke=BLUE if selected else GREY_BORDER, stroke_width=2 if selected else 1.5),
                 rect(124, y + 10, 44 - i * 6, 8, BLUE_SOFT if selected else GREY_LIGHT, rx=4)]
        if selected:
            body += check_badge(192, y + 14, 7, BLUE)
        else:
            body.append(circle(192, y + 14, 6, "none", stroke=GREY_LIGHT, stroke_width=2))
    body += [group([path("M0 0 L0 26 L7 20 L12 31 L17 29 L12 18 L21 18 Z", WHITE, stroke=DARK, stroke_width=2.2,
                         stroke_linejoin="round")], transform="translate(206 118)"),
             sparkle(62, 60, 9), sparkle(262, 48, 7, ORANGE), dots(240, 190)]
    return document(W, H, body)


def logout_rounded():
    body = [circle(60, 60, 60, ORANGE_MIST), circle(60, 60, 44, ORANGE_SOFT),
            rect(38, 32, 30, 56, WHITE, rx=4, stroke=ORANGE, stroke_width=4),
            circle(60, 62, 2.6, ORANGE),
            line("M66 60 H92 M82 50 L92 60 L82 70", DARK, 5)]
    return document(120, 120, body)


def onboard_board():
    body = [backdrop(160, 124, 112), ground(160, 206, 240),
            # school building
            path("M90 100 L160 58 L230 100 Z", BLUE),
            rect(98, 100, 124, 94, BLUE_MIST), rect(98, 100, 124, 10, BLUE_PALE),
            rect(146, 148, 28, 46, BLUE, rx=3), circle(168, 172, 2, WHITE),
            [rect(110 + i * 76, 118, 24, 22, WHITE, rx=3, stroke=BLUE_SOFT, stroke_width=2) for i in range(2)],
            [rect(110 + i * 76, 152, 24, 22, WHITE, rx=3, stroke=BLUE_SOFT, stroke_width=2) for i in range(2)],
            circle(160, 84, 9, WHITE), line("M160 79 V84 L164 86", BLUE, 2),
            line("M160 58 V36", DARK, 2.5), path("M160 36 H182 L176 42 L182 48 H160 Z", ORANGE),
            plant(68, 188, 0.9), plant(252, 188, 0.8),
            sparkle(54, 64, 8), sparkle(270, 70, 6), dots(232, 40)]
    return document(W, H, body)


def onboard_class():
    body = [backdrop(160, 124, 112), ground(160, 206, 240)]
    # steps of books climbing to the right, a pupil's cap on the top
    colours = [BLUE, BLUE_SOFT, GREEN, BLUE_MID, ORANGE, BLUE]
    for i, c in enumerate(colours):
        h = 22
        for j in range(i + 1):
            pass
        body += book(64 + i * 34, 184 - (i + 1) * h, 32, h - 2, c)
        for j in range(i):
            body += book(64 + i * 34, 184 - (j + 1) * h, 32, h - 2, [BLUE_PALE, BLUE_TRACK][j % 2])
    body += [path("M246 40 L274 52 L246 64 L218 52 Z", DARK), rect(236, 56, 20, 12, DARK, rx=2),
             line("M270 54 V70", ORANGE, 2.5), circle(270, 72, 3, ORANGE),
             sparkle(56, 62, 8), sparkle(120, 40, 6, ORANGE), dots(172, 54)]
    return document(W, H, body)


def onboard_lang(letters):
    a_box, a_path, deva_box, deva_path = letters
    body = [backdrop(160, 124, 112), ground(160, 206, 240),
            # two speech bubbles with letters
            path("M58 52 H170 Q182 52 182 64 V126 Q182 138 170 138 H98 L80 156 L84 138 H70 Q58 138 58 126 V64 Q58 52 70 52 Z", BLUE),
            path("M150 98 H262 Q274 98 274 110 V172 Q274 184 262 184 H248 L252 202 L234 184 H162 Q150 184 150 172 V110 Q150 98 162 98 Z", ORANGE_SOFT),
            glyph_in(a_box, a_path, 120, 95, 56, WHITE),
            glyph_in(deva_box, deva_path, 212, 141, 56, ORANGE),
            sparkle(46, 184, 7), sparkle(284, 62, 8), dots(214, 62)]
    return document(W, H, body)


def glyph_in(box, d, cx, cy, size, colour):
    bx, by, bw, bh = box
    scale = size / max(bw, bh)
    tx = cx - (bx + bw / 2) * scale
    ty = cy - (by + bh / 2) * scale
    return group([path(d, colour)], transform="translate(%s %s) scale(%s)" % (fmt(tx), fmt(ty), fmt(scale)))


# The three stream pictures, each in a ring: (centre, drawing). The onboarding scene shows all
# three at the ends of its roads; each is also a stream's own icon.
def stream_motifs():
    return {
        # science: a flask
        "science": ((76, 70), [
            circle(76, 70, 30, WHITE, stroke=BLUE, stroke_width=3),
            path("M70 52 H82 V64 L92 84 Q94 90 88 90 H64 Q58 90 60 84 L70 64 Z", BLUE_MIST, stroke=BLUE, stroke_width=2.5,
                 stroke_linejoin="round"),
            path("M64 80 H88 L90 86 Q90 88 88 88 H64 Q62 88 62 86 Z", BLUE_SOFT),
            circle(72, 76, 2.5, WHITE), circle(80, 72, 1.8, WHITE)]),
        # commerce: a rising chart
        "commerce": ((160, 62), [
            circle(160, 62, 30, WHITE, stroke=GREEN, stroke_width=3),
            rect(146, 64, 7, 14, GREEN_SOFT, rx=2), rect(157, 56, 7, 22, GREEN_SOFT, rx=2), rect(168, 48, 7, 30, GREEN, rx=2),
            line("M144 58 L156 48 L164 52 L177 40", GREEN, 2.5)]),
        # arts: a palette
        "arts": ((244, 70), [
            circle(244, 70, 30, WHITE, stroke=ORANGE, stroke_width=3),
            path("M244 50 C260 50 266 62 262 72 C259 80 250 74 248 82 C246 90 238 90 232 84 C222 74 226 50 244 50 Z",
                 ORANGE_SOFT, stroke=ORANGE, stroke_width=2.5),
            circle(238, 62, 3.5, BLUE), circle(249, 59, 3.5, GREEN), circle(255, 68, 3.5, ORANGE), circle(236, 74, 3.5, DARK)]),
    }


def onboard_stream():
    motifs = stream_motifs()
    body = [backdrop(160, 124, 112), ground(160, 208, 240),
            # three roads from one point
            path("M160 206 C160 170 90 150 76 96", stroke=BLUE_PALE, stroke_width=14, stroke_linecap="round"),
            path("M160 206 C160 160 160 130 160 88", stroke=BLUE_PALE, stroke_width=14, stroke_linecap="round"),
            path("M160 206 C160 170 230 150 244 96", stroke=BLUE_PALE, stroke_width=14, stroke_linecap="round"),
            motifs["science"][1], motifs["commerce"][1], motifs["arts"][1],
            sparkle(32, 150, 7), sparkle(290, 150, 7), dots(146, 112, BLUE_SOFT)]
    return document(W, H, body)


def stream_icon(name):
    # One stream's picture, its ring filling a 96 x 96 square.
    (cx, cy), drawing = stream_motifs()[name]
    scale = 1.45
    return document(96, 96, [group(drawing, transform="translate(%s %s) scale(%s)" % (fmt(48 - cx * scale), fmt(48 - cy * scale), fmt(scale)))])


def student1():
    held = book(141, 112, 38, 30, ORANGE)
    body = [backdrop(160, 124, 112), ground(160, 214, 200),
            person(160, 60, 1.0, shirt=BLUE, hair_style="short", arm=group(held)),
            paper(40, 70, 54, 66, n=3, accent=GREEN),
            sparkle(254, 64, 9), sparkle(278, 150, 6, ORANGE), dots(230, 40)]
    return document(W, H, body)


def student2():
    tablet = [rect(138, 110, 44, 32, DARK, rx=4), rect(141, 113, 38, 26, BLUE_MIST, rx=2),
              path("M156 120 L166 126 L156 132 Z", BLUE)]
    body = [backdrop(160, 124, 112), ground(160, 214, 200),
            person(160, 60, 1.0, shirt=GREEN, trousers=BLUE, hair_style="long", arm=group(tablet)),
            group([circle(262, 80, 22, WHITE, stroke=BLUE_PALE, stroke_width=2)] + check_badge(262, 80, 12, BLUE)),
            book(36, 170, 50, 14, BLUE), book(40, 156, 44, 14, ORANGE),
            sparkle(58, 74, 9), sparkle(286, 160, 6), dots(214, 36)]
    return document(W, H, body)


def classes_onboarding():
    body = [backdrop(160, 124, 112), ground(160, 210, 250)]
    # a class board with grade steps
    body += [rect(70, 40, 180, 112, BLUE, rx=10), rect(78, 48, 164, 96, BLUE_MID, rx=6)]
    for i in range(5):
        h = 14 + i * 14
        body.append(rect(96 + i * 28, 134 - h, 18, h, [BLUE_PALE, BLUE_TRACK, WHITE, GREEN_SOFT, ORANGE_SOFT][i], rx=3))
    body += [line("M150 152 L136 200 M170 152 L184 200", DARK, 5),
             book(58, 184, 46, 14, ORANGE), book(62, 170, 40, 14, GREEN),
             plant(262, 190, 0.9),
             sparkle(42, 70, 8), sparkle(282, 56, 7, ORANGE), dots(226, 24)]
    return document(W, H, body)


def book_academics():
    body = [backdrop(160, 124, 112), ground(160, 206, 230),
            open_book(160, 120, 170, 66),
            path("M160 54 L206 72 L160 90 L114 72 Z", DARK), path("M136 82 V98 Q160 110 184 98 V82 L160 91 Z", DARK),
            line("M202 74 V98", ORANGE, 2.5), circle(202, 101, 3.5, ORANGE),
            sparkle(70, 70, 9), sparkle(256, 56, 7), sparkle(262, 170, 6, ORANGE), dots(58, 200)]
    return document(W, H, body)


def contact_us():
    body = [backdrop(160, 124, 112), ground(160, 210, 240),
            # a phone with chat bubbles, an envelope and a headset
            rect(118, 36, 84, 164, DARK, rx=14), rect(124, 44, 72, 146, WHITE, rx=9),
            rect(148, 48, 24, 4, GREY_LIGHT, rx=2),
            path("M132 66 H176 Q182 66 182 72 V88 Q182 94 176 94 H146 L138 102 V94 H132 Q126 94 126 88 V72 Q126 66 132 66 Z", BLUE_MIST),
            line("M136 76 H172 M136 84 H160", BLUE_SOFT, 4),
            path("M144 108 H188 Q194 108 194 114 V130 Q194 136 188 136 H180 V144 L172 136 H144 Q138 136 138 130 V114 Q138 108 144 108 Z", BLUE),
            line("M148 118 H184 M148 126 H170", WHITE, 4),
            dots(148, 160, BLUE_PALE, 3, 10, 3),
            group([rect(0, 0, 62, 42, WHITE, rx=6, stroke=BLUE, stroke_width=2.5),
                   line("M4 6 L31 25 L58 6", BLUE, 2.5)], transform="translate(34 108) rotate(-10)"),
            group([path("M0 22 A22 22 0 0 1 44 22", stroke=ORANGE, stroke_width=5, stroke_linecap="round"),
                   rect(-6, 18, 12, 20, ORANGE, rx=5), rect(38, 18, 12, 20, ORANGE, rx=5),
                   line("M44 36 Q44 48 30 48", ORANGE, 3), circle(28, 48, 3.5, ORANGE)], transform="translate(234 60)"),
            sparkle(62, 66, 8), sparkle(270, 170, 7), dots(224, 200)]
    return document(W, H, body)


def contact_icon(kind):
    if kind == "email":
        colour, mist = BLUE, BLUE_MIST
        mark = [rect(10, 13, 20, 14, "none", rx=2.5, stroke=colour, stroke_width=2.2), line("M11.5 15 L20 21 L28.5 15", colour, 2.2)]
    elif kind == "phone":
        colour, mist = BLUE, BLUE_MIST
        mark = [path("M14.5 10.5 L17.5 10 L19.5 15 L17.2 16.6 Q18.8 20.6 23.4 22.8 L25 20.5 L30 22.5 L29.5 25.5 "
                     "Q28.8 29 25 29 Q11 27 11 15 Q11 11.2 14.5 10.5 Z", colour)]
    else:  # messaging: two chat bubbles, the front one with typing dots
        colour, mist = GREEN, GREEN_MIST
        mark = [path("M9 11 H23 Q26 11 26 14 V21 Q26 24 23 24 H15 L11 27.5 V24 Q9 24 9 21 V14 Q9 11 11 11 Z",
                     GREEN_SOFT),
                path("M17 16 H29 Q31.5 16 31.5 18.5 V25 Q31.5 27.5 29 27.5 H28 V31 L24 27.5 H17 Q14.5 27.5 14.5 25 "
                     "V18.5 Q14.5 16 17 16 Z", colour),
                circle(19.5, 21.8, 1.5, WHITE), circle(23, 21.8, 1.5, WHITE), circle(26.5, 21.8, 1.5, WHITE)]
    return document(40, 40, [circle(20, 20, 20, mist)] + mark)


def search_illustration():
    body = [backdrop(160, 124, 112), ground(160, 208, 230),
            group(paper(76, 58, 86, 108, n=5, accent=ORANGE), transform="rotate(-8 119 112)"),
            paper(132, 48, 96, 122, n=6, accent=GREEN),
            magnifier(206, 126, 34),
            book(44, 180, 56, 14, BLUE), book(50, 166, 46, 14, GREEN),
            sparkle(58, 56, 9), sparkle(272, 60, 7), sparkle(252, 196, 6, ORANGE), dots(226, 34)]
    return document(W, H, body)


def error_cat():
    """The error page's cat, tangled in a cable; rendered to png/errorcat.png."""
    body = [backdrop(160, 124, 112), ground(160, 206, 220),
            # tail
            path("M214 176 C258 176 262 128 236 120", stroke=GREY, stroke_width=12, stroke_linecap="round"),
            # body and head
            ellipse(176, 170, 46, 34, GREY),
            ellipse(176, 180, 24, 20, "#8A8A8A"),
            path("M112 92 L118 58 L138 80 Z", GREY), path("M168 80 L186 58 L190 94 Z", GREY),
            path("M118 66 L122 84 L131 78 Z", ORANGE_SOFT), path("M184 66 L184 86 L176 80 Z", ORANGE_SOFT),
            ellipse(150, 112, 44, 38, GREY),
            # sad face
            line("M128 108 Q134 104 140 108 M160 108 Q166 104 172 108", DARK, 3),
            path("M147 118 L153 118 L150 122 Z", ORANGE),
            line("M143 130 Q150 124 157 130", DARK, 2.5),
            line("M112 118 L128 120 M112 126 L128 124 M172 120 L188 118 M172 124 L188 126", DARK, 1.6, opacity=0.6),
            ellipse(160, 202, 16, 6, "#8A8A8A"), ellipse(196, 202, 16, 6, "#8A8A8A"),
            # a cable with a plug tangled around
            path("M40 188 C80 150 96 204 130 168 C150 148 196 150 206 176 C214 196 250 200 276 170",
                 stroke=BLUE, stroke_width=5, stroke_linecap="round"),
            rect(270, 150, 22, 16, BLUE, rx=3, transform="rotate(-40 281 158)"),
            line("M283 146 L290 138 M289 152 L296 144", DARK, 3),
            sparkle(62, 64, 9), sparkle(262, 60, 7, ORANGE), dots(84, 40)]
    return document(W, H, body)


def logo(wordmark):
    """The velmora mark: a blue tile whose open book rises into a "v", then the wordmark."""
    box, d = wordmark
    bx, by, bw, bh = box
    scale = 26 / bh
    tx = 60 - bx * scale
    ty = 24 - (by + bh / 2) * scale
    width = int(60 + bw * scale + 4)
    body = [rect(0, 2, 44, 44, BLUE, rx=12),
            path("M9 17 Q16 14 22 19 Q28 14 35 17 V33 Q28 30 22 35 Q16 30 9 33 Z", BLUE_SOFT),
            line("M12 15 L22 33 L32 15", WHITE, 5),
            circle(33, 11, 3.2, ORANGE),
            group([path(d, DARK)], transform="translate(%s %s) scale(%s)" % (fmt(tx), fmt(ty), fmt(scale)))]
    return document(width, 48, body)
