#!/usr/bin/env python3
"""Draws the monitor's tray and program icons: a shield holding an open eye.

make_icons.py OUT_FOLDER writes vigilet.ico (the normal icon) and
vigilet_alert.ico (the second icon the tray flashes with), each with 16, 32
and 48 pixel images in 32-bit colour with alpha. Plain Python, no imaging
library, so the build needs nothing beyond the interpreter.
"""
import struct
import sys


def shield_contains(x, y):
    # Unit square, y down: flat top with rounded shoulders, pointed bottom.
    if y < 0.08 or y > 0.95:
        return False
    if y < 0.55:
        half = 0.40
    else:
        half = 0.40 * (0.95 - y) / 0.40
    return abs(x - 0.5) <= half


def eye_part(x, y):
    """0 outside the eye, 1 white, 2 iris, 3 pupil, 4 highlight."""
    dx, dy = x - 0.5, y - 0.47
    # Almond: the area between two circle arcs.
    if abs(dx) > 0.30:
        return 0
    lid = 0.17 * (1 - (dx / 0.30) ** 2)
    if abs(dy) > lid:
        return 0
    r = (dx * dx + dy * dy) ** 0.5
    if ((x - 0.535) ** 2 + (y - 0.435) ** 2) ** 0.5 < 0.03:
        return 4
    if r < 0.055:
        return 3
    if r < 0.12:
        return 2
    return 1


def colour_at(x, y, alert):
    if not shield_contains(x, y):
        return None
    edge = not (shield_contains(x - 0.06, y) and shield_contains(x + 0.06, y)
                and shield_contains(x, y - 0.06) and shield_contains(x, y + 0.06))
    part = eye_part(x, y)
    if part == 1:
        return (250, 250, 250)
    if part == 2:
        return (200, 40, 30) if alert else (40, 120, 200)
    if part == 3:
        return (20, 20, 30)
    if part == 4:
        return (255, 255, 255)
    if edge:
        return (110, 10, 10) if alert else (10, 45, 95)
    t = y
    if alert:
        return (int(235 - 60 * t), int(70 - 40 * t), int(50 - 30 * t))
    return (int(40 + 10 * t), int(110 - 40 * t), int(190 - 60 * t))


def render(size, alert):
    """Rows of BGRA pixels, bottom row first, 4x4 supersampled."""
    rows = []
    for py in range(size - 1, -1, -1):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0
            for sy in range(4):
                for sx in range(4):
                    c = colour_at((px + (sx + 0.5) / 4) / size, (py + (sy + 0.5) / 4) / size, alert)
                    if c:
                        r += c[0]; g += c[1]; b += c[2]; a += 1
            if a:
                row += bytes((b // a, g // a, r // a, a * 255 // 16))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def icon_image(size, alert):
    pixels = b"".join(render(size, alert))
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)  # the alpha channel decides; AND mask all 0
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask


def write_icon(path, alert):
    sizes = (16, 32, 48)
    images = [icon_image(s, alert) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, img in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    out += b"".join(images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    folder = sys.argv[1]
    write_icon(folder + "/vigilet.ico", False)
    write_icon(folder + "/vigilet_alert.ico", True)
