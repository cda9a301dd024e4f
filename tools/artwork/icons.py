"""Icons: the side menu's line icons (24 x 24), the how-the-app-works tiles (40 x 40) and the
report category tiles (48 x 48)."""

from palette import *
from svg import *


def stroke_icon(*items):
    return document(24, 24, list(items))


def L(d, colour=BLUE, width=2):
    return line(d, colour, width)


MENU = {
    "reports_icon": lambda: stroke_icon(rect(3, 3, 18, 18, "none", rx=4, stroke=BLUE, stroke_width=2),
                                        L("M8 16 V12 M12 16 V8 M16 16 V11")),
    "htappw_icon": lambda: stroke_icon(L("M9 18 H15 M10 21 H14"),
                                       path("M12 3 A6 6 0 0 1 15.5 13.9 Q15 14.5 15 15.5 H9 Q9 14.5 8.5 13.9 A6 6 0 0 1 12 3 Z",
                                            stroke=BLUE, stroke_width=2, stroke_linejoin="round"),
                                       L("M12 7 V9", ORANGE)),
    "contact_icon": lambda: stroke_icon(path("M4 14 V12 A8 8 0 0 1 20 12 V14", stroke=BLUE, stroke_width=2, stroke_linecap="round"),
                                        rect(3, 13, 4, 6, BLUE, rx=1.5), rect(17, 13, 4, 6, BLUE, rx=1.5),
                                        L("M19 19 Q19 21 16 21 H13")),
    "logout_icon": lambda: stroke_icon(L("M10 4 H6 Q4 4 4 6 V18 Q4 20 6 20 H10", DARK),
                                       L("M10 12 H20 M16 8 L20 12 L16 16", ORANGE)),
}


def tile_icon(mist, *items):
    return document(40, 40, [rect(0, 0, 40, 40, mist, rx=10)] + list(items))


HOW_IT_WORKS = {
    "video": lambda: tile_icon(BLUE_MIST, rect(8, 11, 24, 18, BLUE, rx=4), path("M17.5 15.5 L24 20 L17.5 24.5 Z", WHITE)),
    "books": lambda: tile_icon(BLUE_MIST, rect(9, 10, 7, 21, BLUE, rx=1.5), rect(17, 13, 6, 18, BLUE_SOFT, rx=1.5),
                               rect(24, 11, 7, 20, ORANGE, rx=1.5, transform="rotate(12 27.5 21)"), L("M8 31 H32", DARK, 2)),
    "practice": lambda: tile_icon(BLUE_MIST, rect(10, 8, 18, 24, WHITE, rx=3, stroke=BLUE, stroke_width=2),
                                  L("M14 15 H24 M14 20 H21"),
                                  group([rect(0, 0, 5, 16, ORANGE, rx=1.5), path("M0 16 L2.5 20 L5 16 Z", DARK)],
                                        transform="translate(26 14) rotate(30)")),
    "mastery": lambda: tile_icon(ORANGE_MIST, path("M14 8 H26 V15 A6 6 0 0 1 14 15 Z", ORANGE),
                                 path("M14 10 H10 Q10 16 14.5 17 M26 10 H30 Q30 16 25.5 17", stroke=ORANGE, stroke_width=2,
                                      stroke_linecap="round"),
                                 rect(18.5, 21, 3, 5, ORANGE), rect(14, 26, 12, 5, BLUE, rx=1.5)),
    "report": lambda: tile_icon(BLUE_MIST, rect(10, 8, 20, 24, WHITE, rx=3, stroke=BLUE, stroke_width=2),
                                rect(14, 22, 3, 6, BLUE_SOFT, rx=1), rect(18.5, 18, 3, 10, BLUE, rx=1), rect(23, 14, 3, 14, GREEN, rx=1)),
    "profile": lambda: tile_icon(BLUE_MIST, circle(20, 15, 5.5, BLUE),
                                 path("M10 31 Q10 22 20 22 Q30 22 30 31 Z", BLUE_SOFT)),
    "share": lambda: tile_icon(GREEN_MIST, L("M14 20 L25 13.5 M14 20 L25 26.5", GREEN, 2),
                               circle(13, 20, 4, GREEN), circle(26, 13, 4, GREEN), circle(26, 27, 4, GREEN)),
    "test": lambda: tile_icon(BLUE_MIST, rect(10, 10, 20, 23, WHITE, rx=3, stroke=BLUE, stroke_width=2),
                              rect(15, 7, 10, 6, BLUE, rx=2),
                              L("M14.5 21 L18 24.5 L25.5 17", GREEN, 2.4)),
}


def category_tile(mist, *items):
    return document(48, 48, [rect(0, 0, 48, 48, mist, rx=12)] + list(items))


CATEGORIES = {
    "books": lambda: category_tile(BLUE_MIST, rect(11, 12, 26, 25, BLUE, rx=3), rect(15, 31, 20, 4, WHITE, rx=1.5),
                                   rect(11, 12, 6, 25, BLUE_MID, rx=3), L("M21 19 H31 M21 24 H28", WHITE, 2)),
    "simulation_content": lambda: category_tile(GREEN_MIST, circle(24, 24, 3.5, GREEN),
                                                ellipse(24, 24, 14, 6, "none", stroke=GREEN, stroke_width=2),
                                                ellipse(24, 24, 14, 6, "none", stroke=GREEN, stroke_width=2, transform="rotate(60 24 24)"),
                                                ellipse(24, 24, 14, 6, "none", stroke=GREEN, stroke_width=2, transform="rotate(-60 24 24)")),
    "video_practicals": lambda: category_tile(ORANGE_MIST, rect(9, 14, 22, 20, ORANGE, rx=4),
                                              path("M31 21 L39 16 V32 L31 27 Z", ORANGE),
                                              path("M17 19.5 L23.5 24 L17 28.5 Z", WHITE)),
    "default": lambda: category_tile(BLUE_MIST, rect(11, 11, 11, 11, BLUE, rx=3), rect(26, 11, 11, 11, BLUE_SOFT, rx=3),
                                     rect(11, 26, 11, 11, BLUE_SOFT, rx=3), circle(31.5, 31.5, 5.5, ORANGE)),
}
