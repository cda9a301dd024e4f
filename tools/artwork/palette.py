"""The program's palette, shared by every picture and animation."""

BLUE = "#0077FF"        # the program's colour
BLUE_MID = "#3399FF"
BLUE_SOFT = "#66ADFF"
BLUE_PALE = "#B3D6FF"
BLUE_TRACK = "#D1E6FF"
BLUE_MIST = "#E5F1FF"
BLUE_HAZE = "#F2F8FF"
DARK = "#212121"        # text
GREY = "#666666"
GREY_LIGHT = "#DEDEDE"
GREY_BORDER = "#E1E1E1"
WHITE = "#FFFFFF"
ORANGE = "#FB9E36"      # warm accents, used sparingly
ORANGE_SOFT = "#FFE3C2"
ORANGE_MIST = "#FFF1E0"
GREEN = "#22C59B"
GREEN_SOFT = "#C8F1E5"
GREEN_MIST = "#E4F8F2"
SKIN = "#F3C8A4"
SKIN_SHADE = "#E3AD86"
HAIR = "#2E2A33"


def rgb(hex_colour, alpha=1.0):
    """A colour as Lottie wants it: [r, g, b, a] in 0 … 1."""
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 4) for i in (0, 2, 4)] + [alpha]
