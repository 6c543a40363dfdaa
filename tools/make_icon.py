#!/usr/bin/python3
"""Draws the program's icon (a control valve with its actuator on a blue tile) in the hicolor
theme sizes: resources/icons/hicolor/<n>x<n>/apps/podbor.png (the program's windows take the
small ones as their icon), and the same sign on white as the maker's logo of the commercial
proposal's letterhead: resources/pictures/logo.jpg.

    /usr/bin/python3 tools/make_icon.py   (Debian python3-pil)
"""

import os

from PIL import Image, ImageDraw

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
BASE = 1024
LOGO = 240


def draw(size):
    img = Image.new("RGBA", (BASE, BASE), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    s = BASE / 64.0

    def r(x0, y0, x1, y1):
        return [x0 * s, y0 * s, x1 * s, y1 * s]

    d.rounded_rectangle(r(2, 2, 62, 62), radius=12 * s, fill=(32, 86, 160), outline=(18, 52, 104), width=int(2 * s))
    # pipe: red supply on the left, blue return on the right
    d.rectangle(r(6, 40, 24, 48), fill=(214, 58, 48))
    d.rectangle(r(40, 40, 58, 48), fill=(120, 170, 235))
    # flanges
    for x in (20, 40):
        d.rectangle(r(x, 36, x + 4, 52), fill=(210, 214, 220), outline=(40, 44, 52), width=int(s))
    # valve body
    d.ellipse(r(22, 34, 42, 54), fill=(150, 158, 168), outline=(40, 44, 52), width=int(1.5 * s))
    # stem and actuator
    d.rectangle(r(30, 22, 34, 36), fill=(210, 214, 220), outline=(40, 44, 52), width=int(s))
    d.rounded_rectangle(r(20, 8, 44, 24), radius=3 * s, fill=(245, 245, 245), outline=(40, 44, 52), width=int(1.5 * s))
    d.rectangle(r(25, 12, 39, 17), fill=(30, 140, 60))
    # flow arrow
    d.polygon([(26 * s, 57 * s), (38 * s, 57 * s), (38 * s, 55 * s), (43 * s, 58.5 * s), (38 * s, 62 * s), (38 * s, 60 * s), (26 * s, 60 * s)],
              fill=(255, 255, 255))
    return img.resize((size, size), Image.LANCZOS)


def main():
    for n in SIZES:
        folder = os.path.join(ROOT, "icons", "hicolor", f"{n}x{n}", "apps")
        os.makedirs(folder, exist_ok=True)
        draw(n).save(os.path.join(folder, "podbor.png"))
    logo = Image.new("RGB", (LOGO, LOGO), (255, 255, 255))
    sign = draw(LOGO)
    logo.paste(sign, (0, 0), sign)
    logo.save(os.path.join(ROOT, "pictures", "logo.jpg"), quality=92)


if __name__ == "__main__":
    main()
