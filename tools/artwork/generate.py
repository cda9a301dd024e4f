#!/usr/bin/env python3
"""Writes the program's artwork into assets/: SVG illustrations and icons, the PNG pictures
(rendered from SVG sources kept in tools/artwork/sources/) and the Lottie animations.

    tools/artwork/generate.py            write everything
    tools/artwork/generate.py --preview  also draw every SVG and a few frames of every animation
                                         into build/artwork-preview/ to look at

Letters (the wordmark, the language tiles) are outlines taken from fonts by the artwork tool,
so no picture needs a font. The tool is built on first use into build/artwork-tool/; the
language tiles need the Lohit fonts of each script (scripts/setup installs them)."""

import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from palette import *              # noqa: E402
import animations                  # noqa: E402
import icons                       # noqa: E402
import illustrations as ill        # noqa: E402
from lottie import dump            # noqa: E402
from svg import document, rect, fmt, group, path  # noqa: E402

IMAGES = os.path.join(ROOT, "assets", "images")
TOOL_BUILD = os.path.join(ROOT, "build", "artwork-tool")
TOOL = os.path.join(TOOL_BUILD, "artwork-tool")
PREVIEW = os.path.join(ROOT, "build", "artwork-preview")

# Language tiles: a letter of each script on a soft tile in the language's option colour.
LANGUAGES = {
    "english": ("Inter", "A", GREEN),
    "hindi": ("Lohit Devanagari", "अ", ORANGE),
    "marathi": ("Lohit Devanagari", "म", ORANGE),
    "kannada": ("Lohit Kannada", "ಅ", ORANGE),
    "tamil": ("Lohit Tamil", "அ", ORANGE),
    "telugu": ("Lohit Telugu", "అ", ORANGE),
    "malayalam": ("Lohit Malayalam", "അ", ORANGE),
    "bengali": ("Lohit Bengali", "অ", ORANGE),
    "assamese": ("Lohit Assamese", "ৰ", ORANGE),
}
TILE_MIST = {GREEN: GREEN_MIST, ORANGE: ORANGE_MIST}
TILE_INK = {GREEN: "#14A37F", ORANGE: "#E8841A"}


def build_tool():
    if os.path.exists(TOOL):
        return
    os.makedirs(TOOL_BUILD, exist_ok=True)
    subprocess.run(["cmake", "-G", "Ninja", "-S", os.path.join(HERE, "tool"), "-B", TOOL_BUILD,
                    "-DCMAKE_BUILD_TYPE=Release"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", TOOL_BUILD], check=True, stdout=subprocess.DEVNULL)


def tool(*args, env=None):
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    return subprocess.run([TOOL] + [str(a) for a in args], check=True, capture_output=True, text=True,
                          env=environment).stdout


def glyph(family, size, text, weight=400):
    box, d = tool("glyph", family, size, text, weight).strip().split("\n")
    return tuple(float(v) for v in box.split()), d


def write(relative, text):
    target = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8") as out:
        out.write(text)
    return target


def language_tile(family, letter, colour):
    box, d = glyph(family, 200, letter, 700 if family == "Inter" else 400)
    bx, by, bw, bh = box
    scale = 56 / max(bw, bh)
    tx = 48 - (bx + bw / 2) * scale
    ty = 48 - (by + bh / 2) * scale
    return document(96, 96, [rect(0, 0, 96, 96, TILE_MIST[colour], rx=24),
                             rect(6, 6, 84, 84, "none", rx=19, stroke=colour, stroke_width=2, opacity=0.35),
                             group([path(d, TILE_INK[colour])],
                                   transform="translate(%s %s) scale(%s)" % (fmt(tx), fmt(ty), fmt(scale)))])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--preview", action="store_true")
    options = parser.parse_args()
    build_tool()

    svgs = {
        "svgs/zelto-logo.svg": ill.logo(glyph("Inter", 200, "velmora", 700)),
        "svgs/404.svg": ill.not_found(),
        "svgs/version.svg": ill.version(),
        "svgs/usbnotfound.svg": ill.usb_not_found(),
        "svgs/backarrow.svg": document(24, 24, [path("M19 12 H5 M11 6 L5 12 L11 18", stroke=DARK, stroke_width=2.2,
                                                     stroke_linecap="round", stroke_linejoin="round")]),
        "svgs/app_detail_popup.svg": ill.app_detail_popup(),
        "svgs/logout_rounded.svg": ill.logout_rounded(),
        "svgs/onboardboard.svg": ill.onboard_board(),
        "svgs/onboardclass.svg": ill.onboard_class(),
        "svgs/onboardlang.svg": ill.onboard_lang(glyph("Inter", 200, "A", 700) + glyph("Lohit Devanagari", 200, "अ")),
        "svgs/onboardstream.svg": ill.onboard_stream(),
        "svgs/student1.svg": ill.student1(),
        "svgs/student2.svg": ill.student2(),
        "svgs/classes_onboarding.svg": ill.classes_onboarding(),
        "svgs/bookacademics.svg": ill.book_academics(),
        "svgs/contactus.svg": ill.contact_us(),
        "svgs/cu_email.svg": ill.contact_icon("email"),
        "svgs/cu_phone.svg": ill.contact_icon("phone"),
        "svgs/cu_whatsapp.svg": ill.contact_icon("message"),
        "svgs/searchillustration.svg": ill.search_illustration(),
    }
    for name, make in icons.MENU.items():
        svgs["icons/%s.svg" % name] = make()
    for name, make in icons.HOW_IT_WORKS.items():
        svgs["icons/%s.svg" % name] = make()
    for name, make in icons.CATEGORIES.items():
        svgs["categoryicons/%s.svg" % name] = make()
    for relative, text in svgs.items():
        write(os.path.join("assets", "images", relative), text)

    # PNG pictures: their SVG sources stay beside this script.
    os.makedirs(os.path.join(IMAGES, "png"), exist_ok=True)
    pngs = {"errorcat": (ill.error_cat(), 640, 480)}
    for language, (family, letter, colour) in LANGUAGES.items():
        pngs["%s_char" % language] = (language_tile(family, letter, colour), 192, 192)
    for stream in ("science", "commerce", "arts"):
        pngs[stream] = (ill.stream_icon(stream), 192, 192)
    for name, (text, w, h) in pngs.items():
        source = write(os.path.join("tools", "artwork", "sources", name + ".svg"), text)
        tool("render", source, os.path.join(IMAGES, "png", name + ".png"), w, h)

    for name, make in animations.ALL.items():
        write(os.path.join("assets", "animations", name + ".json"), dump(make()))

    print("wrote %d SVGs, %d PNGs, %d animations" % (len(svgs), len(pngs), len(animations.ALL)))
    if options.preview:
        os.makedirs(PREVIEW, exist_ok=True)
        for relative in svgs:
            out = os.path.join(PREVIEW, relative.replace("/", "_") + ".png")
            tool("render", os.path.join(IMAGES, relative), out, 320, 240)
        for name in animations.ALL:
            data = animations.ALL[name]()
            last = data["op"] - 1
            tool("frames", os.path.join(ROOT, "assets", "animations", name + ".json"),
                 os.path.join(PREVIEW, "anim_" + name), 200, 0, last // 4, last // 2, 3 * last // 4, last)
        print("previews in", PREVIEW)


if __name__ == "__main__":
    main()
