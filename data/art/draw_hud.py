#!/usr/bin/env python3
"""Draws the battle HUD's own pictures into hud/ (PNG, RGBA): the reach circle,
the panel frame, the selection highlight, the start button's arrow, the
confirm tick and the speech bubble. The art package has nothing that fits these; they are ours, made
here from distance functions (4 x 4 samples a pixel), so rerunning the script
gives the same files. The manifest names them as "hud/<name>.png"."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hud")
SAMPLES = 4


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..1 at a point of the picture (y down)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = pixel(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            colour = [c / acc[3] if acc[3] > 0 else 0 for c in acc[:3]]
            rows.extend(int(round(max(0.0, min(1.0, v)) * 255)) for v in colour + [alpha])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def rounded_box(x, y, w, h, radius):
    """Signed distance to a rounded rectangle centred in a w x h picture (negative inside)."""
    qx = abs(x - w / 2) - (w / 2 - radius)
    qy = abs(y - h / 2) - (h / 2 - radius)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def segment(px, py, ax, ay, bx, by):
    """Distance from a point to the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


CLEAR = (0, 0, 0, 0)


def range_circle(x, y):
    # White, tinted by the circle's colour: a light disc with a strong rim.
    size = 256
    d = math.hypot(x - size / 2, y - size / 2) / (size / 2)
    if d > 1:
        return CLEAR
    if d > 0.94:
        return (1, 1, 1, 0.95)
    return (1, 1, 1, 0.1 + 0.18 * d * d)


def panel(x, y):
    # Dark translucent body in a gold frame; nine-sliced with a 14-pixel border.
    d = rounded_box(x, y, 48, 48, 11)
    if d > 0:
        return CLEAR
    if d > -3:
        return (0.86, 0.68, 0.3, 1)
    if d > -4.5:
        return (0.25, 0.18, 0.08, 1)
    return (0.07, 0.08, 0.11, 0.9)


def highlight(x, y):
    # A gold frame with a soft glow on both sides, open in the middle.
    d = rounded_box(x, y, 96, 96, 16) + 6
    if abs(d) <= 2.5:
        return (1, 0.86, 0.35, 1)
    glow = max(0.0, 1 - (abs(d) - 2.5) / 6)
    return (1, 0.8, 0.3, 0.55 * glow * glow) if glow > 0 else CLEAR


def wave_arrow(x, y):
    # Points right; the left part lies under the button, so it stays clear.
    w, h = 128, 32
    cy = h / 2
    head = (x >= 96) and abs(y - cy) <= (w - x) * 0.55
    shaft = 74 <= x < 100 and abs(y - cy) <= 4.5
    if not (head or shaft):
        edge = min(segment(x, y, 74, cy, 100, cy) - 4.5, 99)
        return (0.2, 0.12, 0.02, 0.8) if edge < 1.5 and x >= 73 else CLEAR
    return (1, 0.82, 0.25, 1)


def tick(x, y):
    # A green round button with a white tick: the second tap confirms.
    size = 96
    c = size / 2
    d = math.hypot(x - c, y - c)
    if d > 44:
        return CLEAR
    stroke = min(segment(x, y, 27, 50, 42, 65), segment(x, y, 42, 65, 70, 33))
    if stroke <= 6:
        return (1, 1, 1, 1)
    if stroke <= 8.5:
        return (0.05, 0.25, 0.08, 1)
    if d > 40:
        return (0.75, 0.95, 0.6, 1)
    shade = 0.75 + 0.25 * (1 - (y / size))
    return (0.18 * shade, 0.62 * shade, 0.22 * shade, 1)


def speech_bubble(x, y):
    # A light rounded box with a dark rim and a tail down-left, for dark text said over the map.
    body = rounded_box(x, y, 192, 80, 18)
    tail = segment(x, y, 40, 66, 28, 90) - 6 if y > 60 else 1.0
    d = min(body, tail)
    if d > 0:
        return CLEAR
    if d > -3:
        return (0.15, 0.12, 0.1, 1)
    return (0.97, 0.95, 0.88, 0.96)


PICTURES = {"range_circle": (256, 256, range_circle), "panel": (48, 48, panel), "highlight": (96, 96, highlight),
            "wave_arrow": (128, 32, wave_arrow), "tick": (96, 96, tick), "speech_bubble": (192, 96, speech_bubble)}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (w, h, pixel) in PICTURES.items():
        write_png(os.path.join(OUT, name + ".png"), w, h, pixel)
    print("%d pictures in %s" % (len(PICTURES), OUT))


if __name__ == "__main__":
    main()
