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
    "duplicate_icon": [(rect(1, 1, 10, 10), (90, 90, 110)), (rect(2, 2, 9, 9), (235, 235, 245)),
                       (rect(6, 6, 15, 15), (60, 90, 150)), (rect(7, 7, 14, 14), (215, 230, 250))],
    "search_icon": [(circle(6.5, 6.5, 5.2), (40, 60, 110)), (circle(6.5, 6.5, 3.6), (200, 225, 250)),
                    (polygon([(9.5, 10.8), (10.8, 9.5), (15, 13.7), (13.7, 15)]), (40, 60, 110))],
    "users_icon": [(circle(5, 5, 2.5), (30, 110, 120)), (circle(11, 5, 2.5), (40, 140, 150)),
                   (polygon([(1, 14), (2, 9), (8, 9), (9, 14)]), (30, 110, 120)),
                   (polygon([(7, 14), (8, 9), (14, 9), (15, 14)]), (40, 140, 150))],
    "circular_arrow_icon": [(lambda x, y: 3.6 ** 2 <= (x - 8) ** 2 + (y - 8.5) ** 2 <= 6 ** 2
                             and not (x > 8 and y < 8.5), (20, 120, 60)),
                            (polygon([(8, 0.5), (13, 2.5), (8, 6.5)]), (20, 120, 60))],
    "stop_icon": [(polygon([(5, 1), (11, 1), (15, 5), (15, 11), (11, 15), (5, 15), (1, 11), (1, 5)]), (150, 20, 20)),
                  (polygon([(5.6, 2.4), (10.4, 2.4), (13.6, 5.6), (13.6, 10.4), (10.4, 13.6), (5.6, 13.6),
                            (2.4, 10.4), (2.4, 5.6)]), (220, 50, 40)),
                  (rect(4, 7, 12, 9), (255, 255, 255))],
    "lock_icon": [(lambda x, y: 2.2 ** 2 <= (x - 8) ** 2 + (y - 6.5) ** 2 <= 3.6 ** 2 and y <= 7.5, (110, 110, 120)),
                  (rect(3, 7, 13, 15), (190, 140, 20)), (rect(4, 8, 12, 14), (240, 190, 50)),
                  (rect(7.3, 9.5, 8.7, 12.5), DARK)],
    "pause_icon": [(circle(8, 8, 7), (60, 60, 70)), (rect(5, 4, 7, 12), (255, 255, 255)),
                   (rect(9, 4, 11, 12), (255, 255, 255))],
    "folder_icon": [(rect(1, 2.5, 7, 5.5), (180, 130, 30)), (rect(1, 4, 15, 14), (180, 130, 30)),
                    (rect(2, 5.5, 14, 13), (250, 205, 90))],
    "wipe_icon": [(polygon([(10.5, 1), (12.5, 2), (8.5, 9.5), (6.5, 8.5)]), (130, 80, 30)),
                  (polygon([(4.5, 7.5), (10, 10.5), (8, 15), (1, 15), (1.5, 12)]), (200, 60, 60)),
                  (polygon([(4.5, 9.5), (8.5, 11.5), (7.3, 13.8), (2.6, 13.8)]), (245, 150, 120))],
    "shutdown_icon": [(lambda x, y: 4.2 ** 2 <= (x - 8) ** 2 + (y - 8.8) ** 2 <= 6.2 ** 2
                       and not (abs(x - 8) < 2.6 and y < 8.8), (170, 30, 30)),
                      (rect(7, 1, 9, 8.5), (170, 30, 30))],
    "play_icon": [(circle(8, 8, 7), (20, 110, 40)), (polygon([(6, 4), (12, 8), (6, 12)]), (255, 255, 255))],
    "transfer_icon": [(polygon([(1, 5), (10, 5), (10, 2), (15, 6), (10, 10), (10, 7), (1, 7)]), (30, 80, 180)),
                      (polygon([(15, 11), (6, 11), (6, 14), (1, 10), (6, 6.5), (6, 9), (15, 9)]), (20, 130, 60))],
    "alert_icon": [(polygon([(8, 1), (15, 14.5), (1, 14.5)]), (170, 110, 0)),
                   (polygon([(8, 3.4), (13.2, 13.4), (2.8, 13.4)]), (255, 200, 40)),
                   (rect(7.2, 6, 8.8, 10.3), DARK), (rect(7.2, 11.2, 8.8, 12.6), DARK)],
    "add_user_icon": [(circle(6, 4.5, 3), (30, 110, 120)), (polygon([(1, 15), (1.5, 10), (6, 8.5), (10.5, 10), (11, 15)]), (30, 110, 120)),
                      (rect(11, 7.5, 15, 9.5), (20, 140, 40)), (rect(12, 6.5, 14, 10.5), (20, 140, 40))],
    "remove_user_icon": [(circle(6, 4.5, 3), (30, 110, 120)),
                         (polygon([(1, 15), (1.5, 10), (6, 8.5), (10.5, 10), (11, 15)]), (30, 110, 120)),
                         (rect(11, 7.5, 15, 9.5), (180, 20, 20))],
    "gift_icon": [(rect(1.5, 6, 14.5, 15), (170, 30, 50)), (rect(1, 4, 15, 7), (200, 50, 70)),
                  (rect(7, 4, 9, 15), (255, 210, 60)),
                  (polygon([(8, 4), (4, 0.8), (3, 3.5)]), (255, 210, 60)),
                  (polygon([(8, 4), (12, 0.8), (13, 3.5)]), (255, 210, 60))],
    "note_icon": [(rect(2.5, 1, 13.5, 15), (120, 110, 80)), (rect(3.5, 2, 12.5, 14), (255, 250, 220)),
                  (rect(5, 4.5, 11, 5.5), DARK), (rect(5, 7.5, 11, 8.5), DARK), (rect(5, 10.5, 9, 11.5), DARK)],
    "empty_note_icon": [(rect(2.5, 1, 13.5, 15), (120, 110, 80)), (rect(3.5, 2, 12.5, 14), (255, 250, 220))],
    "delete_icon": [(polygon([(2, 4), (4, 2), (14, 12), (12, 14)]), (180, 20, 20)),
                    (polygon([(12, 2), (14, 4), (4, 14), (2, 12)]), (180, 20, 20))],
    "back_icon": [(circle(8, 8, 7), (40, 90, 160)), (polygon([(10.5, 3.5), (10.5, 12.5), (4, 8)]), (255, 255, 255))],
    "forward_icon": [(circle(8, 8, 7), (40, 90, 160)), (polygon([(5.5, 3.5), (5.5, 12.5), (12, 8)]), (255, 255, 255))],
    "cat_icon": [(polygon([(2, 7), (3, 1), (6.5, 4.5), (9.5, 4.5), (13, 1), (14, 7)]), (120, 90, 60)),
                 (circle(8, 9.5, 6), (120, 90, 60)), (circle(8, 9.5, 5), (230, 180, 110)),
                 (circle(5.8, 8.5, 1), DARK), (circle(10.2, 8.5, 1), DARK),
                 (polygon([(7, 11), (9, 11), (8, 12.3)]), (200, 80, 90))],
    "wall_icon": [(rect(1, 2, 15, 14), (150, 60, 40)), (rect(1, 5.5, 15, 6.3), (230, 220, 200)),
                  (rect(1, 9.5, 15, 10.3), (230, 220, 200)), (rect(7.6, 2, 8.4, 5.5), (230, 220, 200)),
                  (rect(4.6, 6.3, 5.4, 9.5), (230, 220, 200)), (rect(10.6, 6.3, 11.4, 9.5), (230, 220, 200)),
                  (rect(7.6, 10.3, 8.4, 14), (230, 220, 200))],
    "downloads_icon": [(polygon([(3.5, 1), (7.5, 1), (7.5, 6), (10, 6), (5.5, 11), (1, 6), (3.5, 6)]), (30, 80, 180)),
                       (polygon([(8.5, 4), (12.5, 4), (12.5, 9), (15, 9), (10.5, 14), (6, 9), (8.5, 9)]), (60, 120, 220)),
                       (rect(1, 14.5, 15, 15.5), (30, 80, 180))],
    "save_icon": [(rect(1.5, 1.5, 14.5, 14.5), (40, 70, 130)), (rect(4, 2, 12, 6.5), (235, 235, 240)),
                  (rect(9.5, 2.8, 11, 5.8), (40, 70, 130)), (rect(3.5, 9, 12.5, 14.5), (235, 235, 240))],
    "upload_icon": [(polygon([(8, 1), (14, 8), (10.5, 8), (10.5, 13), (5.5, 13), (5.5, 8), (2, 8)]), (20, 130, 60)),
                    (rect(2, 14, 14, 15.5), (20, 130, 60))],
}

if __name__ == "__main__":
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(folder, exist_ok=True)
    for name, layers in sorted(ICONS.items()):
        with open(os.path.join(folder, name + ".png"), "wb") as out:
            out.write(render(layers))
