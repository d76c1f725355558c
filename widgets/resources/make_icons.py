#!/usr/bin/env python3
"""Draws the toolbar icons (16 x 16 PNG) of widgets/resources/icons/. Run it after changing a shape."""
import math
import os
import struct
import zlib

SIZE = 16
SAMPLES = 4  # per axis, for smooth edges


def png(pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def render(layers):
    """layers: list of (inside(x, y) -> bool, (r, g, b)); later layers paint over earlier ones."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    colour = None
                    for inside, rgb in layers:
                        if inside(x, y):
                            colour = rgb
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = SAMPLES * SAMPLES
            if acc[3]:
                row += [round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(255 * acc[3] / n)]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return png(rows)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def star(cx, cy, outer, inner):
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(points)


def heart(x, y):
    u = (x - 8) / 6.5
    v = (8.5 - y) / 6.5
    return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0


DARK = (40, 40, 40)
ICONS = {
    "online_icon": [(circle(8, 8, 7), (20, 110, 30)), (circle(8, 8, 5.8), (60, 190, 70))],
    "away_icon": [(circle(8, 8, 7), (150, 100, 0)), (circle(8, 8, 5.8), (245, 180, 30)),
                  (rect(7.2, 4, 8.8, 8.8), DARK), (rect(7.2, 7.2, 11, 8.8), DARK)],
    "offline_icon": [(circle(8, 8, 7), (90, 90, 90)), (circle(8, 8, 5.8), (170, 170, 170))],
    "gold_star_icon": [(star(8, 8.6, 7.8, 3.2), (170, 120, 0)), (star(8, 8.6, 6.2, 2.5), (255, 200, 40))],
    "download_icon": [(polygon([(5.5, 1), (10.5, 1), (10.5, 7), (14, 7), (8, 14), (2, 7), (5.5, 7)]), (30, 80, 180)),
                      (rect(2, 14, 14, 15.5), (30, 80, 180))],
    "browse_icon": [(rect(1, 3, 7, 6), (170, 120, 40)), (rect(1, 5, 15, 14), (170, 120, 40)),
                    (rect(2, 6.5, 14, 13), (235, 190, 90))],
    "chat_icon": [(polygon([(1, 2), (15, 2), (15, 11), (7, 11), (3, 15), (4, 11), (1, 11)]), (50, 90, 160)),
                  (rect(2.2, 3.2, 13.8, 9.8), (245, 245, 255)),
                  (rect(4, 5, 12, 5.8), (50, 90, 160)), (rect(4, 7.2, 10, 8), (50, 90, 160))],
    "room_icon": [(circle(4, 6, 2.2), (120, 60, 160)), (circle(12, 6, 2.2), (120, 60, 160)),
                  (circle(8, 4.5, 2.4), (150, 80, 200)),
                  (polygon([(1, 14), (2, 9.5), (6, 9.5), (7, 14)]), (120, 60, 160)),
                  (polygon([(9, 14), (10, 9.5), (14, 9.5), (15, 14)]), (120, 60, 160)),
                  (polygon([(4.5, 15), (5.5, 8.5), (10.5, 8.5), (11.5, 15)]), (150, 80, 200))],
    "info_icon": [(circle(8, 8, 7), (20, 70, 160)), (circle(8, 4.6, 1.2), (255, 255, 255)),
                  (rect(7, 6.8, 9, 12), (255, 255, 255))],
    "wishlist_icon": [(heart, (200, 30, 60))],
}

if __name__ == "__main__":
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(folder, exist_ok=True)
    for name, layers in sorted(ICONS.items()):
        with open(os.path.join(folder, name + ".png"), "wb") as out:
            out.write(render(layers))
