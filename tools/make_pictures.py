#!/usr/bin/env python3
"""Draws the product pictures of the main window's picture map and the factory photograph.

Each picture is drawn at three times the size of its box on the main window (with the box's
proportions), supersampled for smooth edges, and written as a JPEG into resources/pictures/
(the reports use these). The main window shows the same picture from resources/pictures/screen/:
one at the size of its box and one at twice that size (name@2x.jpg) for screens of twice the
pixel density, so that at start nothing is decoded larger than it is shown. Run it again after
changing a drawing:

    python3 tools/make_pictures.py            (Debian: /usr/bin/python3, needs python3-pil)
"""

import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "pictures")
SCREEN_DIR = os.path.join(OUT_DIR, "screen")
SS = 3  # supersampling factor
MAP_SCALE = 3  # a map picture is drawn at three times the size of its box
PHOTO_SCALE = 2  # the factory photograph: pixels per pixel of its box
QUALITY = 85

FONT_BOLD = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
FONT_MONO = "/usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf"

WHITE = (255, 255, 255)
OUTLINE = (40, 44, 52)
STEEL = (150, 158, 168)
BODY = (96, 108, 122)        # painted cast-iron bodies
ACTUATOR = (38, 92, 168)     # the maker's blue
ACCENT = (200, 40, 36)       # red handwheels, levers
BRASS = (196, 160, 70)
SUPPLY = (196, 52, 44)       # supply pipes
RETURN = (48, 96, 186)       # return pipes


def clamp(v):
    return max(0, min(255, int(round(v))))


def shade(color, k):
    """k < 1 darkens, k > 1 lightens towards white."""
    if k <= 1:
        return tuple(clamp(c * k) for c in color)
    return tuple(clamp(c + (255 - c) * (k - 1)) for c in color)


def profile(t):
    """Brightness across a cylinder, 0 <= t <= 1, highlight a little left of centre."""
    k = 0.62 + 0.48 * math.cos((t - 0.35) * math.pi * 0.95)
    highlight = 0.35 * math.exp(-((t - 0.3) / 0.07) ** 2)
    return k + highlight


class Canvas:
    """Drawing in target pixels on a supersampled image."""

    def __init__(self, w, h, background=WHITE):
        self.w, self.h = w, h
        self.img = Image.new("RGB", (w * SS, h * SS), background)
        self.d = ImageDraw.Draw(self.img)

    def s(self, *v):
        return [x * SS for x in v]

    def lw(self, width):
        return max(1, int(round(width * SS)))

    # -- plain shapes -------------------------------------------------------
    def rect(self, x0, y0, x1, y1, fill=None, outline=OUTLINE, width=1.5):
        self.d.rectangle(self.s(x0, y0, x1, y1), fill=fill, outline=outline, width=self.lw(width) if outline else 0)

    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=OUTLINE, width=1.5):
        self.d.rounded_rectangle(self.s(x0, y0, x1, y1), radius=r * SS, fill=fill, outline=outline,
                                 width=self.lw(width) if outline else 0)

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=OUTLINE, width=1.5):
        self.d.ellipse(self.s(x0, y0, x1, y1), fill=fill, outline=outline, width=self.lw(width) if outline else 0)

    def circle(self, cx, cy, r, **kw):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, **kw)

    def poly(self, pts, fill=None, outline=OUTLINE, width=1.5):
        p = [(x * SS, y * SS) for x, y in pts]
        if fill is not None:
            self.d.polygon(p, fill=fill)
        if outline:
            self.d.line(p + [p[0]], fill=outline, width=self.lw(width), joint="curve")

    def line(self, pts, fill=OUTLINE, width=1.5):
        self.d.line([(x * SS, y * SS) for x, y in pts], fill=fill, width=self.lw(width), joint="curve")

    def text(self, x, y, txt, size, fill=OUTLINE, font=FONT_BOLD, anchor="la"):
        f = ImageFont.truetype(font, int(size * SS))
        self.d.text((x * SS, y * SS), txt, fill=fill, font=f, anchor=anchor)

    # -- shaded bodies ------------------------------------------------------
    def cyl_v(self, x0, y0, x1, y1, color, outline=OUTLINE, width=1.5):
        """A cylinder standing upright (shaded across its width)."""
        X0, Y0, X1, Y1 = self.s(x0, y0, x1, y1)
        n = max(1, int(X1 - X0))
        for i in range(n):
            self.d.line([(X0 + i, Y0), (X0 + i, Y1)], fill=shade(color, profile(i / n)))
        if outline:
            self.rect(x0, y0, x1, y1, outline=outline, width=width)

    def cyl_h(self, x0, y0, x1, y1, color, outline=OUTLINE, width=1.5):
        """A cylinder lying horizontally (shaded across its height)."""
        X0, Y0, X1, Y1 = self.s(x0, y0, x1, y1)
        n = max(1, int(Y1 - Y0))
        for i in range(n):
            self.d.line([(X0, Y0 + i), (X1, Y0 + i)], fill=shade(color, profile(i / n)))
        if outline:
            self.rect(x0, y0, x1, y1, outline=outline, width=width)

    def ball(self, cx, cy, rx, ry, color, outline=OUTLINE, width=1.5):
        """A shaded sphere or ellipsoid lit from the upper left."""
        steps = 40
        for i in range(steps):
            t = i / steps
            k = 0.55 + 0.75 * t
            r = 1 - t
            ox, oy = -0.3 * rx * t, -0.3 * ry * t
            self.ellipse(cx + ox - rx * r, cy + oy - ry * r, cx + ox + rx * r, cy + oy + ry * r,
                         fill=shade(color, k), outline=None)
        if outline:
            self.ellipse(cx - rx, cy - ry, cx + rx, cy + ry, outline=outline, width=width)

    def box(self, x0, y0, x1, y1, color, depth=0, outline=OUTLINE, width=1.5):
        """A box seen slightly from above and the right: front face, top and side."""
        if depth:
            self.poly([(x0, y0), (x0 + depth, y0 - depth), (x1 + depth, y0 - depth), (x1, y0)],
                      fill=shade(color, 1.25), outline=outline, width=width)
            self.poly([(x1, y0), (x1 + depth, y0 - depth), (x1 + depth, y1 - depth), (x1, y1)],
                      fill=shade(color, 0.7), outline=outline, width=width)
        X0, Y0, X1, Y1 = self.s(x0, y0, x1, y1)
        n = max(1, int(X1 - X0))
        for i in range(n):
            t = i / n
            self.d.line([(X0 + i, Y0), (X0 + i, Y1)], fill=shade(color, 1.05 - 0.2 * t))
        if outline:
            self.rect(x0, y0, x1, y1, outline=outline, width=width)

    # -- fittings -----------------------------------------------------------
    def flange_v(self, cx, y0, y1, half, color=STEEL, bolts=True):
        """A flange seen edge-on on a vertical pipe: a short wide cylinder."""
        self.cyl_v(cx - half, y0, cx + half, y1, color)
        if bolts:
            for dx in (-0.72, 0.0, 0.72):
                bx = cx + dx * half
                self.rect(bx - 2.2, y0 - 3, bx + 2.2, y1 + 3, fill=shade(STEEL, 0.8), width=1)

    def flange_h(self, x0, x1, cy, half, color=STEEL, bolts=True):
        """A flange seen edge-on on a horizontal pipe."""
        self.cyl_h(x0, cy - half, x1, cy + half, color)
        if bolts:
            for dy in (-0.72, 0.0, 0.72):
                by = cy + dy * half
                self.rect(x0 - 3, by - 2.2, x1 + 3, by + 2.2, fill=shade(STEEL, 0.8), width=1)

    def handwheel(self, cx, cy, rx, ry, color=ACCENT):
        """A handwheel seen from slightly above: a rim ellipse with spokes."""
        self.ellipse(cx - rx, cy - ry, cx + rx, cy + ry, outline=shade(color, 0.6), width=5)
        self.ellipse(cx - rx, cy - ry, cx + rx, cy + ry, outline=color, width=3)
        for a in (0, 120, 240):
            r = math.radians(a + 30)
            self.line([(cx, cy), (cx + rx * math.cos(r), cy + ry * math.sin(r))], fill=shade(color, 0.8), width=3)
        self.circle(cx, cy, 4, fill=shade(color, 0.7))

    def actuator(self, cx, y0, w, h, color=ACTUATOR, label=True):
        """An electric actuator: a boxy housing, a motor cylinder on its side, a cable gland."""
        x0, x1 = cx - w / 2, cx + w / 2
        self.rrect(x0, y0, x1, y0 + h, 6, fill=None)
        self.box(x0, y0, x1, y0 + h, color)
        self.rrect(x0, y0, x1, y0 + h, 6, outline=OUTLINE, width=1.8)
        # cover with screws
        self.rect(x0 + 6, y0 + 6, x1 - 6, y0 + h * 0.45, fill=shade(color, 1.2), width=1)
        for sx in (x0 + 10, x1 - 10):
            self.circle(sx, y0 + 10, 2, fill=STEEL, width=0.8)
        if label:
            self.rect(cx - w * 0.22, y0 + h * 0.58, cx + w * 0.22, y0 + h * 0.8, fill=(235, 235, 225), width=1)
            self.line([(cx - w * 0.16, y0 + h * 0.66), (cx + w * 0.16, y0 + h * 0.66)], fill=(120, 120, 120), width=1)
            self.line([(cx - w * 0.16, y0 + h * 0.72), (cx + w * 0.1, y0 + h * 0.72)], fill=(120, 120, 120), width=1)
        # cable gland on the right
        self.cyl_h(x1, y0 + h * 0.6, x1 + 10, y0 + h * 0.78, (60, 60, 60))

    def gauge(self, cx, cy, r):
        """A dial pressure gauge."""
        self.circle(cx, cy, r + 2, fill=shade(STEEL, 0.7))
        self.circle(cx, cy, r, fill=(250, 250, 245), width=1)
        for a in range(-220, 41, 26):
            ra = math.radians(a)
            self.line([(cx + r * 0.72 * math.cos(ra), cy + r * 0.72 * math.sin(ra)),
                       (cx + r * 0.9 * math.cos(ra), cy + r * 0.9 * math.sin(ra))], width=0.8)
        ra = math.radians(-60)
        self.line([(cx, cy), (cx + r * 0.75 * math.cos(ra), cy + r * 0.75 * math.sin(ra))], fill=ACCENT, width=1.4)
        self.circle(cx, cy, 1.5, fill=OUTLINE, outline=None)

    def write(self, w, h, folder, name):
        img = self.img.resize((w, h), Image.LANCZOS)
        path = os.path.join(folder, name)
        img.save(path, "JPEG", quality=QUALITY, optimize=True)
        return path

    def save(self, name):
        path = self.write(self.w, self.h, OUT_DIR, name)
        box_w, box_h = self.w // MAP_SCALE, self.h // MAP_SCALE
        stem, ext = os.path.splitext(name)
        self.write(box_w, box_h, SCREEN_DIR, name)
        self.write(2 * box_w, 2 * box_h, SCREEN_DIR, stem + "@2x" + ext)
        return path


# ---------------------------------------------------------------------------
# The products
# ---------------------------------------------------------------------------

def temperature_controller():
    c = Canvas(291, 291)
    # sensor probe with its cable, behind the unit
    c.line([(200, 200), (236, 232), (258, 236)], fill=(30, 30, 30), width=4)
    c.cyl_h(150, 226, 258, 244, STEEL)
    c.cyl_h(250, 220, 276, 250, (70, 70, 70))
    c.rect(150, 222, 160, 248, fill=BRASS, width=1)
    # the unit
    c.box(22, 40, 222, 214, (222, 224, 228), depth=14)
    c.rect(22, 40, 222, 62, fill=ACTUATOR, width=1.5)
    c.text(34, 44, "ДОРКАН", 14, fill=WHITE)
    # display
    c.rect(38, 76, 206, 128, fill=(20, 30, 24), width=2)
    c.text(122, 102, "72.5°", 34, fill=(90, 240, 120), font=FONT_MONO, anchor="mm")
    # lamps and keys
    for i, col in enumerate(((60, 200, 80), (240, 180, 30), (220, 40, 40))):
        c.circle(48 + i * 22, 146, 6, fill=col, width=1)
    for i in range(4):
        x = 40 + i * 42
        c.rrect(x, 166, x + 32, 190, 4, fill=shade(STEEL, 1.1), width=1.2)
    c.text(56, 178, "◄", 12, anchor="mm")
    c.text(98, 178, "►", 12, anchor="mm")
    c.text(140, 178, "▲", 12, anchor="mm")
    c.text(182, 178, "▼", 12, anchor="mm")
    # mounting ears and cable from the unit
    c.line([(130, 214), (150, 235)], fill=(30, 30, 30), width=4)
    return c.save("temperature_controller.jpg")


def hydroelevator():
    c = Canvas(219, 531)
    cx = 100
    # actuator on top, stem column
    c.actuator(cx, 14, 120, 92)
    c.cyl_v(cx - 8, 106, cx + 8, 150, STEEL)
    c.cyl_v(cx - 26, 150, cx + 26, 170, shade(STEEL, 0.9))
    # body: top flange, mixing chamber, side suction branch
    c.flange_v(cx, 170, 186, 44)
    c.cyl_v(cx - 30, 186, cx + 30, 300, BODY)
    # suction branch to the right with its flange
    c.cyl_h(cx + 30, 228, cx + 82, 268, BODY)
    c.flange_h(cx + 82, cx + 96, 248, 34)
    # nozzle inlet on the left
    c.cyl_h(cx - 66, 236, cx - 30, 260, BODY)
    c.flange_h(cx - 80, cx - 66, 248, 28)
    # throat and diffuser cone going down
    c.poly([(cx - 30, 300), (cx + 30, 300), (cx + 12, 330), (cx - 12, 330)], fill=shade(BODY, 0.9))
    X0, X1 = cx - 12, cx + 12
    c.cyl_v(X0, 330, X1, 360, BODY)
    pts = [(cx - 12, 360), (cx + 12, 360), (cx + 30, 480), (cx - 30, 480)]
    c.poly(pts, fill=shade(BODY, 1.05))
    for i in range(10):
        t = i / 10
        y = 360 + 120 * t
        c.line([(cx - 12 - 18 * t + 3, y), (cx - 12 - 18 * t + 8, y)], fill=shade(BODY, 1.5), width=1)
    c.poly(pts, outline=OUTLINE, width=1.5)
    c.flange_v(cx, 480, 496, 46)
    # flow arrow
    c.line([(cx + 60, 380), (cx + 60, 450)], fill=ACCENT, width=3)
    c.poly([(cx + 52, 446), (cx + 68, 446), (cx + 60, 462)], fill=ACCENT, outline=None)
    return c.save("hydroelevator.jpg")


def valve_body(c, cx, cy, half_w, half_h, pipe, flange_half, three_way=False, bottom=0):
    """A globe valve body with flanged ends to the left and right (and optionally below)."""
    c.cyl_h(cx - half_w - 26, cy - pipe, cx + half_w + 26, cy + pipe, BODY)
    c.flange_h(cx - half_w - 40, cx - half_w - 26, cy, flange_half)
    c.flange_h(cx + half_w + 26, cx + half_w + 40, cy, flange_half)
    if three_way:
        c.cyl_v(cx - pipe, cy, cx + pipe, cy + bottom, BODY)
        c.flange_v(cx, cy + bottom, cy + bottom + 14, flange_half)
    c.ball(cx, cy, half_w, half_h, BODY)
    # bonnet
    c.cyl_v(cx - half_w * 0.55, cy - half_h - 14, cx + half_w * 0.55, cy - half_h + 8, shade(BODY, 1.1))
    c.flange_v(cx, cy - half_h - 24, cy - half_h - 14, half_w * 0.75)
    # arrow cast on the body
    c.line([(cx - half_w * 0.5, cy + half_h * 0.35), (cx + half_w * 0.4, cy + half_h * 0.35)], fill=WHITE, width=2)
    c.poly([(cx + half_w * 0.4, cy + half_h * 0.35 - 5), (cx + half_w * 0.6, cy + half_h * 0.35),
            (cx + half_w * 0.4, cy + half_h * 0.35 + 5)], fill=WHITE, outline=None)


def yoke(c, cx, y0, y1, half):
    """Two yoke pillars with the stem and the travel indicator between them."""
    c.rect(cx - half - 10, y1 - 10, cx + half + 10, y1, fill=shade(STEEL, 0.9), width=1.2)
    c.rect(cx - half - 10, y0, cx + half + 10, y0 + 10, fill=shade(STEEL, 0.9), width=1.2)
    c.cyl_v(cx - half - 6, y0 + 10, cx - half + 4, y1 - 10, STEEL)
    c.cyl_v(cx + half - 4, y0 + 10, cx + half + 6, y1 - 10, STEEL)
    c.cyl_v(cx - 5, y0 + 10, cx + 5, y1 - 10, shade(STEEL, 1.2))
    ym = (y0 + y1) / 2
    c.rect(cx - 12, ym - 4, cx + 12, ym + 4, fill=BRASS, width=1)
    for i in range(5):
        y = y0 + 18 + i * (y1 - y0 - 36) / 4
        c.line([(cx + half - 10, y), (cx + half - 5, y)], width=1)


def control_valve():
    c = Canvas(243, 579)
    cx = 121
    c.actuator(cx, 24, 140, 150)
    c.handwheel(cx, 20, 40, 10)
    yoke(c, cx, 174, 330, 34)
    valve_body(c, cx, 420, 54, 66, 30, 52)
    c.text(cx, 540, "ТВУ", 22, fill=shade(ACTUATOR, 0.8), anchor="mm")
    return c.save("control_valve.jpg")


def mixing_valve():
    c = Canvas(267, 603)
    cx = 133
    c.actuator(cx, 24, 140, 140)
    c.handwheel(cx, 20, 40, 10)
    yoke(c, cx, 164, 300, 34)
    valve_body(c, cx, 388, 56, 66, 30, 50, three_way=True, bottom=120)
    # the three flows: two in, one out
    for x0, x1 in ((14, 34), (253, 233)):
        c.line([(x0, 470), (x1, 470)], fill=ACCENT, width=3)
    c.poly([(30, 464), (40, 470), (30, 476)], fill=ACCENT, outline=None)
    c.poly([(237, 464), (227, 470), (237, 476)], fill=ACCENT, outline=None)
    c.line([(cx + 70, 520), (cx + 70, 570)], fill=ACCENT, width=3)
    c.poly([(cx + 64, 566), (cx + 76, 566), (cx + 70, 580)], fill=ACCENT, outline=None)
    return c.save("mixing_valve.jpg")


def plate_exchanger():
    c = Canvas(315, 603)
    # top carrying bar and bottom guide bar receding to the back right
    d = 70  # depth offset
    c.poly([(40, 60), (40 + d + 150, 60 - d * 0.5), (40 + d + 150, 74 - d * 0.5), (40, 74)],
           fill=shade(STEEL, 1.05))
    # support column at the back
    c.cyl_v(240 + 6, 20, 262 + 6, 520, STEEL)
    c.rect(232, 514, 278, 526, fill=shade(STEEL, 0.8), width=1.2)
    # plate pack: many thin plates seen from the side, receding
    px0, px1 = 70, 200
    n = 26
    for i in range(n):
        x = px0 + (px1 - px0) * i / n
        k = 1.15 if i % 2 else 0.85
        off = (x - px0) * 0.5
        c.poly([(x, 96 - off * 0.1), (x + 5, 96 - off * 0.1 - 2), (x + 5, 496 - off * 0.1 - 2), (x, 496 - off * 0.1)],
               fill=shade((170, 176, 184), k), outline=shade(OUTLINE, 1.6), width=0.6)
    # movable pressure plate at the back
    c.box(200, 80, 228, 508, shade(ACTUATOR, 0.95))
    # tie bolts
    for y in (110, 200, 300, 400, 480):
        c.line([(30, y), (236, y - 4)], fill=shade(STEEL, 0.6), width=3)
        c.rect(228, y - 9, 238, y + 3, fill=STEEL, width=1)
    # fixed frame plate in front
    c.box(24, 70, 78, 540, ACTUATOR, depth=10)
    # feet
    c.rect(14, 540, 92, 556, fill=shade(STEEL, 0.7), width=1.2)
    # four nozzles with flanges on the frame plate
    for y, col in ((130, SUPPLY), (190, RETURN), (430, SUPPLY), (490, RETURN)):
        c.cyl_h(8, y - 16, 30, y + 16, shade(col, 0.95))
        c.cyl_v(3, y - 26, 12, y + 26, STEEL)
    # nameplate
    c.rect(36, 290, 66, 330, fill=(235, 235, 225), width=1)
    c.line([(40, 300), (62, 300)], fill=(120, 120, 120), width=1)
    c.line([(40, 310), (62, 310)], fill=(120, 120, 120), width=1)
    c.line([(40, 320), (56, 320)], fill=(120, 120, 120), width=1)
    return c.save("plate_exchanger.jpg")


def mesh_filter():
    c = Canvas(315, 267)
    cy = 150
    # pipe through
    c.cyl_h(30, cy - 26, 285, cy + 26, BODY)
    c.flange_h(16, 30, cy, 48)
    c.flange_h(285, 299, cy, 48)
    # body: a vertical housing crossing the pipe
    c.cyl_v(100, 70, 215, 236, BODY)
    c.ellipse(100, 226, 215, 248, fill=shade(BODY, 0.8))
    c.cyl_v(100, 70, 215, 236, BODY)
    # bolted cover on top
    c.cyl_v(88, 50, 227, 70, STEEL)
    c.cyl_v(104, 30, 211, 50, shade(STEEL, 0.95))
    for x in (96, 128, 158, 188, 219):
        c.rect(x - 3, 42, x + 3, 76, fill=shade(STEEL, 0.75), width=1)
    # magnet rod head and drain plug
    c.cyl_v(146, 10, 170, 30, ACCENT)
    c.text(158, 20, "N", 12, fill=WHITE, anchor="mm")
    c.cyl_v(150, 246, 166, 262, BRASS)
    # mesh window showing the strainer inside
    c.rect(118, 100, 197, 200, fill=(210, 214, 218), width=1.2)
    for i in range(0, 80, 6):
        c.line([(118 + i, 100), (118 + i, 200)], fill=(150, 156, 162), width=0.8)
    for i in range(0, 100, 6):
        c.line([(118, 100 + i), (197, 100 + i)], fill=(150, 156, 162), width=0.8)
    # flow arrow
    c.line([(40, 222), (90, 222)], fill=ACCENT, width=3)
    c.poly([(86, 215), (100, 222), (86, 229)], fill=ACCENT, outline=None)
    return c.save("mesh_filter.jpg")


def control_cabinet():
    """The starter and protection cabinet: a steel cabinet with two doors and lamps."""
    c = Canvas(315, 339)
    c.box(56, 30, 250, 310, (214, 216, 212), depth=20)
    # plinth
    c.rect(56, 310, 250, 326, fill=(60, 60, 60), width=1.2)
    # two doors
    for x0, x1 in ((62, 152), (154, 244)):
        c.rect(x0, 36, x1, 304, fill=None, width=1.5)
        c.rect(x0 + 4, 40, x1 - 4, 300, outline=shade((214, 216, 212), 0.8), width=1)
    # handles
    c.rrect(140, 150, 147, 190, 3, fill=(40, 40, 40), width=1)
    c.rrect(159, 150, 166, 190, 3, fill=(40, 40, 40), width=1)
    # lamps and switches on the left door
    for i, col in enumerate(((60, 200, 80), (240, 190, 30), (220, 40, 40))):
        cx = 82 + i * 26
        c.circle(cx, 70, 9, fill=shade(STEEL, 0.8), width=1)
        c.circle(cx, 70, 6, fill=col, outline=None)
        c.circle(cx - 2, 68, 2, fill=shade(col, 1.6), outline=None)
    for i in range(3):
        cx = 82 + i * 26
        c.circle(cx, 104, 8, fill=(30, 30, 30), width=1)
        c.line([(cx - 5, 104), (cx + 5, 104)], fill=WHITE, width=2)
    # meters on the right door
    c.rect(174, 60, 222, 96, fill=(245, 245, 240), width=1.2)
    c.gauge(198, 80, 14)
    c.rect(174, 106, 222, 130, fill=(20, 30, 24), width=1)
    c.text(198, 118, "380V", 12, fill=(90, 240, 120), font=FONT_MONO, anchor="mm")
    # warning sign and nameplate
    c.poly([(198, 212), (216, 244), (180, 244)], fill=(250, 210, 30), width=1.2)
    c.poly([(200, 220), (192, 233), (199, 233), (195, 242), (205, 229), (198, 229)], fill=OUTLINE, outline=None)
    c.rect(86, 220, 130, 240, fill=(235, 235, 225), width=1)
    # louvres
    for y in range(262, 292, 7):
        c.line([(80, y), (134, y)], fill=shade((214, 216, 212), 0.6), width=1.5)
    return c.save("control_cabinet.jpg")


def mud_separator():
    c = Canvas(315, 315)
    cx = 150
    # legs
    for x in (cx - 46, cx + 46):
        c.cyl_v(x - 5, 240, x + 5, 300, STEEL)
        c.rect(x - 12, 296, x + 12, 304, fill=shade(STEEL, 0.7), width=1)
    # nozzles
    c.cyl_h(40, 112, cx - 50, 140, BODY)
    c.flange_h(28, 40, 126, 26)
    c.cyl_h(cx + 50, 146, 262, 174, BODY)
    c.flange_h(262, 274, 160, 26)
    # vessel with elliptical heads
    c.ellipse(cx - 62, 40, cx + 62, 92, fill=shade(ACTUATOR, 0.9))
    c.ellipse(cx - 62, 222, cx + 62, 274, fill=shade(ACTUATOR, 0.7))
    c.cyl_v(cx - 62, 66, cx + 62, 248, ACTUATOR, outline=None)
    X0 = cx - 62
    # redraw top head shading over the shell
    c.cyl_v(cx - 62, 66, cx + 62, 70, ACTUATOR, outline=None)
    c.line([(cx - 62, 66), (cx - 62, 248)], width=1.5)
    c.line([(cx + 62, 66), (cx + 62, 248)], width=1.5)
    c.d.chord(c.s(cx - 62, 40, cx + 62, 92), 180, 360, fill=None, outline=OUTLINE, width=c.lw(1.5))
    c.d.chord(c.s(cx - 62, 222, cx + 62, 274), 0, 180, fill=None, outline=OUTLINE, width=c.lw(1.5))
    # weld seams
    c.line([(X0, 80), (cx + 62, 80)], fill=shade(ACTUATOR, 0.6), width=1)
    c.line([(X0, 236), (cx + 62, 236)], fill=shade(ACTUATOR, 0.6), width=1)
    # air vent on top, drain valve at the bottom
    c.cyl_v(cx - 6, 22, cx + 6, 44, STEEL)
    c.rect(cx - 12, 14, cx + 12, 24, fill=BRASS, width=1)
    c.cyl_v(cx - 7, 272, cx + 7, 292, STEEL)
    c.ball(cx, 296, 12, 9, BRASS)
    c.line([(cx, 296), (cx + 30, 296)], fill=ACCENT, width=4)
    # gauge
    c.line([(cx + 30, 96), (cx + 62, 96)], fill=STEEL, width=3)
    c.gauge(cx + 22, 96, 14)
    # nameplate
    c.rect(cx - 30, 150, cx + 20, 186, fill=(235, 235, 225), width=1)
    c.line([(cx - 24, 160), (cx + 14, 160)], fill=(120, 120, 120), width=1)
    c.line([(cx - 24, 170), (cx + 8, 170)], fill=(120, 120, 120), width=1)
    return c.save("mud_separator.jpg")


def pump(c, x, y, color=(40, 120, 70)):
    """An inline pump with its motor on top (x, y: centre of the pump casing)."""
    c.cyl_v(x - 14, y - 70, x + 14, y - 26, color)
    for i in range(5):
        c.line([(x - 14, y - 64 + i * 8), (x + 14, y - 64 + i * 8)], fill=shade(color, 0.6), width=0.8)
    c.ellipse(x - 16, y - 76, x + 16, y - 66, fill=shade(color, 1.2))
    c.rect(x - 10, y - 28, x + 10, y - 18, fill=STEEL, width=1)
    c.ball(x, y - 6, 18, 14, shade(STEEL, 0.8))


def block_heat_point():
    """A block heat point on its skid: exchangers, pumps, pipework, a gauge panel."""
    c = Canvas(771, 555)
    # floor
    for y in range(440, 555):
        t = (y - 440) / 115
        c.d.line([(0, y * SS), (771 * SS, y * SS + SS)], fill=shade((205, 205, 200), 1.0 - 0.15 * t), width=SS)
    # skid frame
    c.poly([(40, 470), (700, 470), (740, 440), (80, 440)], fill=shade((230, 200, 40), 1.0))
    c.rect(40, 470, 700, 492, fill=(220, 185, 30), width=1.5)
    c.poly([(700, 470), (740, 440), (740, 462), (700, 492)], fill=(170, 140, 20))
    for x in range(70, 700, 80):
        c.line([(x, 470), (x, 492)], fill=(150, 120, 10), width=1)
    # two plate exchangers on the left
    for i, x in enumerate((80, 200)):
        c.box(x, 190, x + 26, 450, ACTUATOR, depth=8)
        for k in range(18):
            px = x + 28 + k * 3.4
            c.rect(px, 204, px + 3, 438, fill=shade((175, 180, 188), 1.1 if k % 2 else 0.85), outline=None)
        c.box(x + 90, 196, x + 104, 446, shade(ACTUATOR, 0.9), depth=6)
        c.rect(x - 4, 178, x + 110, 190, fill=STEEL, width=1.2)
        c.rect(x - 6, 446, x + 112, 456, fill=shade(STEEL, 0.7), width=1.2)
    # pipework: supply (red) and return (blue) headers
    c.cyl_h(40, 100, 740, 126, SUPPLY)
    c.cyl_h(40, 140, 740, 166, RETURN)
    for x in (60, 720):
        c.cyl_v(x - 20, 96, x - 12, 130, STEEL)
        c.cyl_v(x - 20, 136, x - 12, 170, STEEL)
    # drops from the headers to the exchangers
    for x, col, y0 in ((96, SUPPLY, 126), (170, RETURN, 166), (216, SUPPLY, 126), (290, RETURN, 166)):
        c.cyl_v(x - 9, y0, x + 9, 190, col)
    # pumps in the middle
    c.cyl_h(330, 402, 580, 420, RETURN)
    for x in (380, 470):
        c.cyl_v(x - 8, 166, x + 8, 330, RETURN)
        pump(c, x, 400)
        c.ball(x, 330, 12, 10, ACCENT)
        c.line([(x, 330), (x + 26, 322)], fill=ACCENT, width=4)
    # control valve with actuator on the supply
    c.cyl_v(548, 126, 568, 300, SUPPLY)
    c.ball(558, 300, 26, 22, BODY)
    c.cyl_v(552, 250, 564, 278, STEEL)
    c.box(530, 214, 586, 252, ACTUATOR)
    # mud separator at the right
    c.cyl_v(624, 230, 690, 430, shade(ACTUATOR, 0.8))
    c.ellipse(624, 212, 690, 248, fill=shade(ACTUATOR, 0.9))
    c.cyl_v(624, 230, 690, 430, shade(ACTUATOR, 0.8))
    c.cyl_v(650, 166, 664, 214, RETURN)
    # gauges on the headers
    for x in (140, 320, 500, 600):
        c.line([(x, 100), (x, 80)], fill=STEEL, width=3)
        c.gauge(x, 66, 14)
    # flow arrows
    c.line([(20, 113), (60, 113)], fill=WHITE, width=3)
    c.line([(60, 153), (20, 153)], fill=WHITE, width=3)
    return c.save("block_heat_point.jpg")


def ball_valve():
    # On the main window the check valve's picture covers this one's right part and the box
    # starts above the window, so the valve stands in the left part, clear of the top edge.
    c = Canvas(411, 267)
    cx, cy = 138, 170
    c.cyl_h(28, cy - 26, 248, cy + 26, STEEL)
    c.flange_h(14, 28, cy, 48)
    c.flange_h(248, 262, cy, 48)
    # welded ball body
    c.ball(cx, cy, 72, 54, shade(STEEL, 0.95))
    c.line([(cx - 34, cy - 52), (cx - 34, cy + 52)], fill=shade(STEEL, 0.6), width=1.2)
    c.line([(cx + 34, cy - 52), (cx + 34, cy + 52)], fill=shade(STEEL, 0.6), width=1.2)
    # stem and lever
    c.cyl_v(cx - 8, 90, cx + 8, 120, STEEL)
    c.rect(cx - 17, 78, cx + 17, 92, fill=shade(STEEL, 0.8), width=1.2)
    c.poly([(cx + 8, 78), (cx - 8, 78), (30, 52), (30, 68), (cx - 8, 90), (cx + 8, 90)], fill=ACCENT, width=1.5)
    c.rrect(10, 46, 70, 72, 10, fill=shade(ACCENT, 0.75), width=1.5)
    c.circle(cx, 84, 5, fill=STEEL, width=1)
    return c.save("ball_valve.jpg")


def check_valve():
    c = Canvas(267, 219)
    cy = 130
    c.cyl_h(26, cy - 30, 241, cy + 30, BODY)
    c.flange_h(12, 26, cy, 56)
    c.flange_h(241, 255, cy, 56)
    c.ball(133, cy, 70, 56, BODY)
    # bolted cover
    c.cyl_v(100, 52, 166, 72, STEEL)
    c.cyl_v(112, 34, 154, 52, shade(STEEL, 0.9))
    for x in (104, 133, 162):
        c.rect(x - 3, 46, x + 3, 78, fill=shade(STEEL, 0.7), width=1)
    # flow arrow cast on the body
    c.line([(92, cy + 14), (166, cy + 14)], fill=WHITE, width=4)
    c.poly([(162, cy + 4), (182, cy + 14), (162, cy + 24)], fill=WHITE, outline=None)
    return c.save("check_valve.jpg")


def pressure_regulator():
    c = Canvas(243, 339)
    cx = 121
    # setting spring and setting nut on top
    c.cyl_v(cx - 6, 14, cx + 6, 40, STEEL)
    c.rect(cx - 16, 34, cx + 16, 46, fill=BRASS, width=1.2)
    for i in range(7):
        y = 48 + i * 8
        c.line([(cx - 18, y), (cx + 18, y + 6)], fill=shade(STEEL, 0.55), width=3)
    c.rect(cx - 24, 104, cx + 24, 112, fill=STEEL, width=1)
    # valve body with flanges
    c.cyl_h(30, 132, 213, 168, BODY)
    c.flange_h(18, 30, 150, 34)
    c.flange_h(213, 225, 150, 34)
    c.ball(cx, 150, 50, 42, BODY)
    c.cyl_v(cx - 20, 108, cx + 20, 118, shade(BODY, 1.1))
    # stem to the diaphragm housing below
    c.cyl_v(cx - 6, 190, cx + 6, 226, STEEL)
    # diaphragm housing: two pressed dishes bolted at the rim
    c.d.chord(c.s(cx - 96, 222, cx + 96, 270), 180, 360, fill=shade(ACTUATOR, 1.1), outline=OUTLINE, width=c.lw(1.5))
    c.rect(cx - 104, 244, cx + 104, 254, fill=STEEL, width=1.2)
    c.d.chord(c.s(cx - 96, 228, cx + 96, 300), 0, 180, fill=shade(ACTUATOR, 0.8), outline=OUTLINE, width=c.lw(1.5))
    for x in range(-96, 97, 24):
        c.rect(cx + x - 2.5, 240, cx + x + 2.5, 258, fill=shade(STEEL, 0.6), width=0.8)
    # impulse tubes from the housing to the pipe
    c.line([(cx - 70, 262), (18, 262), (18, 196), (34, 196), (34, 168)], fill=BRASS, width=3)
    c.line([(cx + 70, 262), (225, 262), (225, 196), (209, 196), (209, 168)], fill=BRASS, width=3)
    c.circle(cx - 70, 262, 4, fill=BRASS, width=1)
    c.circle(cx + 70, 262, 4, fill=BRASS, width=1)
    return c.save("pressure_regulator.jpg")


# ---------------------------------------------------------------------------
# The factory photograph
# ---------------------------------------------------------------------------

def factory():
    rnd = random.Random(7)
    w, h = 453, 301
    c = Canvas(w, h)
    # sky
    for y in range(0, 200 * SS):
        t = y / (200 * SS)
        c.d.line([(0, y), (w * SS, y)], fill=(clamp(96 + 110 * t), clamp(150 + 80 * t), clamp(214 + 30 * t)))
    # clouds
    for cx, cy, s in ((70, 40, 1.0), (330, 28, 1.3), (220, 70, 0.7)):
        for _ in range(9):
            ox, oy = rnd.uniform(-30, 30) * s, rnd.uniform(-6, 6) * s
            r = rnd.uniform(10, 18) * s
            c.ellipse(cx + ox - r * 1.6, cy + oy - r, cx + ox + r * 1.6, cy + oy + r, fill=(246, 248, 252), outline=None)
    # distant trees
    for x in range(-10, w + 10, 14):
        r = rnd.uniform(12, 20)
        c.ellipse(x - r, 176 - r * 1.4, x + r, 190, fill=(60 + rnd.randint(0, 30), 110 + rnd.randint(0, 30), 60),
                  outline=None)
    # ground and road
    c.rect(0, 186, w, h, fill=(110, 150, 80), outline=None)
    c.poly([(150, h), (300, h), (262, 214), (206, 214)], fill=(96, 98, 102), outline=None)
    c.line([(228, 300), (233, 216)], fill=(240, 240, 240), width=1.5)
    # chimney behind the halls
    c.cyl_v(340, 40, 362, 150, (176, 80, 62), outline=(90, 50, 40), width=1)
    for y in (56, 60):
        c.line([(340, y), (362, y)], fill=(230, 230, 230), width=2)
    for i in range(5):
        c.ellipse(350 + i * 12 - 8 - i * 2, 30 - i * 8 - 6 - i, 350 + i * 12 + 8 + i * 2, 30 - i * 8 + 6 + i,
                  fill=(225, 228, 232), outline=None)
    # main production hall with a sawtooth roof
    x0, x1, top, base = 40, 300, 110, 214
    brick = (170, 88, 66)
    c.box(x0, top, x1, base, brick, depth=0, outline=(80, 46, 36))
    for y in range(top + 6, base, 6):
        c.line([(x0, y), (x1, y)], fill=shade(brick, 0.85), width=0.6)
    teeth = 6
    tw = (x1 - x0) / teeth
    for i in range(teeth):
        a = x0 + i * tw
        c.poly([(a, top), (a, top - 26), (a + tw, top)], fill=(120, 124, 130), outline=(60, 60, 66), width=1)
        c.poly([(a + 2, top - 3), (a + 2, top - 22), (a + 14, top - 14)], fill=(170, 210, 240), outline=None)
    # windows in two rows
    for row, y in enumerate((124, 166)):
        for i in range(9):
            wx = x0 + 12 + i * 28
            if row == 1 and 4 <= i <= 5:
                continue
            c.rect(wx, y, wx + 18, y + 26, fill=(150, 190, 220), outline=(240, 240, 240), width=1.5)
            c.line([(wx + 9, y), (wx + 9, y + 26)], fill=(240, 240, 240), width=1)
            c.line([(wx, y + 13), (wx + 18, y + 13)], fill=(240, 240, 240), width=1)
            c.poly([(wx + 2, y + 2), (wx + 8, y + 2), (wx + 2, y + 10)], fill=(220, 236, 248), outline=None)
    # gate
    c.rect(150, 170, 190, 214, fill=(120, 130, 140), outline=(60, 60, 66), width=1.2)
    for gy in range(174, 214, 5):
        c.line([(150, gy), (190, gy)], fill=(100, 108, 118), width=0.8)
    # sign on the facade
    c.rect(96, 92, 244, 108, fill=(30, 80, 160), outline=WHITE, width=1)
    c.text(170, 100, "ЗАВОД ДОРКАН", 11, fill=WHITE, anchor="mm")
    # office block on the right
    ox0, ox1, otop = 300, 420, 130
    c.box(ox0, otop, ox1, base, (222, 218, 206), depth=10, outline=(120, 116, 108))
    for row in range(3):
        for i in range(5):
            wx = ox0 + 10 + i * 22
            wy = otop + 10 + row * 24
            c.rect(wx, wy, wx + 14, wy + 16, fill=(90, 130, 170), outline=(240, 240, 240), width=1)
    c.rect(350, 196, 370, 214, fill=(80, 60, 40), outline=(50, 40, 30), width=1)
    # fence and lamp posts
    for x in range(0, w, 8):
        if 150 < x < 300:
            continue
        c.line([(x, 206), (x, 222)], fill=(70, 90, 70), width=1)
    c.line([(0, 210), (150, 210)], fill=(70, 90, 70), width=1)
    c.line([(300, 210), (w, 210)], fill=(70, 90, 70), width=1)
    for x in (130, 320):
        c.line([(x, 214), (x, 168)], fill=(60, 60, 60), width=2)
        c.line([(x, 168), (x + 12, 166)], fill=(60, 60, 60), width=2)
    # foreground trees
    for x, y, r in ((24, 236, 30), (432, 240, 34), (400, 268, 22)):
        c.line([(x, y + r * 0.6), (x, y + r * 1.6)], fill=(90, 60, 40), width=5)
        for _ in range(14):
            ox, oy = rnd.uniform(-r * 0.7, r * 0.7), rnd.uniform(-r * 0.8, r * 0.5)
            rr = rnd.uniform(r * 0.35, r * 0.55)
            g = rnd.randint(90, 140)
            c.ellipse(x + ox - rr, y + oy - rr, x + ox + rr, y + oy + rr, fill=(40, g, 50), outline=None)
    # a slight blur and noise make it read as a photograph; kept at twice its size so that
    # it stays sharp on screens of twice the pixel density
    c.img = c.img.filter(ImageFilter.GaussianBlur(radius=SS * 0.6))
    img = c.img.resize((w * PHOTO_SCALE, h * PHOTO_SCALE), Image.LANCZOS)
    px = img.load()
    for y in range(h * PHOTO_SCALE):
        for x in range(w * PHOTO_SCALE):
            n = rnd.randint(-6, 6)
            r, g, b = px[x, y]
            px[x, y] = (clamp(r + n), clamp(g + n), clamp(b + n))
    path = os.path.join(OUT_DIR, "factory.jpg")
    img.save(path, "JPEG", quality=QUALITY, optimize=True)
    return path


DRAWINGS = [
    temperature_controller,
    hydroelevator,
    control_valve,
    mixing_valve,
    plate_exchanger,
    mesh_filter,
    control_cabinet,
    mud_separator,
    block_heat_point,
    ball_valve,
    check_valve,
    pressure_regulator,
    factory,
]


def main():
    os.makedirs(SCREEN_DIR, exist_ok=True)
    for draw in DRAWINGS:
        path = draw()
        with Image.open(path) as im:
            print(f"{os.path.relpath(path)}: {im.size[0]}x{im.size[1]}, {os.path.getsize(path)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
