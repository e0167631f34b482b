#!/usr/bin/env python3
"""Draws every picture that Torvane and Torvane-Editeur embed.

Standard library only; the output is the same on every run (fixed seeds).
Usage: python3 resources/generate.py [--preview DIR]
  writes resources/game/*.bmp and resources/editor/*.bmp (24-bit BMP);
  with --preview also writes enlarged PNG copies into DIR for looking at.
"""

import math
import os
import random
import struct
import sys
import zlib

GREEN = (0, 255, 0)      # drawn transparent by the programs
MAGENTA = (255, 0, 255)  # the bin glyph's transparent colour
RED = (255, 0, 0)        # the sound folder glyph's transparent colour
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

# The six key colours, in key order: black, white, blue, red, green, yellow.
KEYS_ROOM = [(0, 0, 0), (255, 255, 255), (0, 0, 255), (255, 64, 64), (0, 192, 0), (255, 255, 64)]
KEYS_DOOR = [(0, 0, 0), (255, 255, 255), (64, 64, 255), (255, 64, 64), (64, 255, 64), (255, 255, 64)]


# --------------------------------------------------------------------------
# A tiny raster: shapes are predicates over pixel centres, painted as masks.

class Image:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def get(self, x, y):
        return self.px[y][x]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def mask(self, inside):
        return {(x, y) for y in range(self.h) for x in range(self.w) if inside(x + 0.5, y + 0.5)}

    def paint(self, mask, colour):
        """colour: an RGB tuple or a function (x, y) -> RGB."""
        for x, y in mask:
            self.set(x, y, colour(x, y) if callable(colour) else colour)

    def shape(self, inside, fill, outline=None, width=1):
        m = self.mask(inside)
        if outline is not None:
            self.paint(ring(m, width), outline)
        self.paint(m, fill)
        return m

    def rect(self, x0, y0, x1, y1, c):
        """Fills x0..x1-1, y0..y1-1."""
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def blit(self, other, ox, oy, transparent=None):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c != transparent:
                    self.set(ox + x, oy + y, c)


def ring(mask, width=1):
    """The pixels around a mask, `width` steps of 8-neighbour growth."""
    grown, edge = set(mask), set()
    for _ in range(width):
        new = set()
        for x, y in grown:
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    p = (x + dx, y + dy)
                    if p not in grown:
                        new.add(p)
        grown |= new
        edge |= new
    return edge


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def box(x0, y0, x1, y1):
    """Pixels x0..x1-1 by y0..y1-1."""
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def polygon(points):
    def inside(x, y):
        n, res = len(points), False
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                res = not res
        return res
    return inside


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    L = dx * dx + dy * dy
    t = 0.0 if L == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / L))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def stroke(points, r):
    """A polyline of half-thickness r."""
    segs = list(zip(points, points[1:])) or [(points[0], points[0])]
    return lambda x, y: any(seg_dist(x, y, a[0], a[1], b[0], b[1]) <= r for a, b in segs)


def arc(cx, cy, rx, ry, a0, a1, n=24):
    """Points of an elliptic arc; angles in degrees, 0 right, 90 down."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def union(*preds):
    return lambda x, y: any(p(x, y) for p in preds)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def transformed(pred, cx, cy, scale=1.0, angle=0.0, dx=0.0, dy=0.0):
    """pred drawn scaled and turned by `angle` degrees about (cx, cy), then moved."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    def inside(x, y):
        x, y = x - cx - dx, y - cy - dy
        u = (c * x + s * y) / scale
        v = (-s * x + c * y) / scale
        return pred(u + cx, v + cy)
    return inside


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def vgrad(y0, y1, top, bottom):
    return lambda x, y: mix(top, bottom, (y - y0) / max(1, y1 - y0))


def hgrad(x0, x1, left, right):
    return lambda x, y: mix(left, right, (x - x0) / max(1, x1 - x0))


def not_keyed(c, keys=(GREEN, MAGENTA, RED)):
    """Nudges a colour off the transparent keys so shading never punches holes."""
    return (c[0], c[1] - 1, c[2]) if c in keys else c


# --------------------------------------------------------------------------
# File writers.

def write_bmp(img, path):
    row_len = (img.w * 3 + 3) & ~3
    data = bytearray()
    for y in range(img.h - 1, -1, -1):
        row = bytearray()
        for x in range(img.w):
            r, g, b = img.px[y][x]
            row += bytes((b, g, r))
        row += b"\0" * (row_len - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, img.w, img.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def write_png(img, path, scale=1, key=None, backdrop=(200, 200, 200)):
    raw = bytearray()
    for y in range(img.h * scale):
        raw.append(0)
        for x in range(img.w * scale):
            c = img.px[y // scale][x // scale]
            if key is not None and c == key:
                c = backdrop
            raw += bytes(c)
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    ihdr = struct.pack(">IIBBBBB", img.w * scale, img.h * scale, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


# --------------------------------------------------------------------------
# Shared motifs.

def quit_button(size=31):
    """A round red-brown button with a white cross."""
    img = Image(size, size, GREEN)
    c = (size - 1) / 2 + 0.5
    r = size / 2 - 0.6
    img.shape(circle(c, c, r - 1), lambda x, y: mix((222, 112, 80), (120, 36, 20), ((x - 4) + (y - 4)) / (2 * size - 16)),
              outline=(80, 20, 10))
    img.paint(img.mask(minus(circle(c, c, r - 3), circle(c - 1.5, c - 1.5, r - 3.2))), (100, 28, 14))
    d = size * 0.2
    img.shape(union(stroke([(c - d, c - d), (c + d, c + d)], size * 0.085),
                    stroke([(c - d, c + d), (c + d, c - d)], size * 0.085)), WHITE, outline=(110, 30, 16))
    return img


def key_shape(cx, cy, s):
    """A key lying left to right, bow at the left; s scales the 40-pixel design."""
    bow = minus(circle(cx - 9 * s, cy, 7 * s), circle(cx - 9 * s, cy, 3 * s))
    shaft = box(cx - 3 * s, cy - 2 * s, cx + 13 * s, cy + 2 * s)
    bit = union(box(cx + 5 * s, cy + 1 * s, cx + 8 * s, cy + 7 * s),
                box(cx + 10 * s, cy + 1 * s, cx + 13 * s, cy + 8 * s))
    return union(bow, shaft, bit)


def draw_key(img, cx, cy, s, colour, angle=-35):
    shape = transformed(key_shape(cx, cy, s), cx, cy, angle=angle)
    edge = (100, 100, 100) if colour == BLACK else BLACK
    m = img.shape(shape, colour, outline=edge)
    shine = mix(colour, WHITE, 0.55) if colour != WHITE else (205, 205, 205)
    # A little shine on the bow so every key reads as metal.
    img.paint(m & img.mask(transformed(circle(cx - 10.5 * s, cy - 3.5 * s, 1.6 * s), cx, cy, angle=angle)), shine)


def maze_lines(img, x0, y0, cell, cols, rows, colour, walls):
    """Draws a small maze: walls are (c, r, 'h'|'v') edges plus the frame."""
    for x in range(x0, x0 + cell * cols + 1):
        img.set(x, y0, colour)
        img.set(x, y0 + cell * rows, colour)
    for y in range(y0, y0 + cell * rows + 1):
        img.set(x0, y, colour)
        img.set(x0 + cell * cols, y, colour)
    for c, r, o in walls:
        if o == "h":
            for x in range(cell + 1):
                img.set(x0 + c * cell + x, y0 + r * cell, colour)
        else:
            for y in range(cell + 1):
                img.set(x0 + c * cell, y0 + r * cell + y, colour)


def open_folder(img, x0, y0, w, h, outline=(120, 78, 0)):
    """An open yellow folder filling x0..x0+w-1, y0..y0+h-1."""
    back = (222, 168, 32)
    front = (255, 218, 72)
    tab = polygon([(x0 + 0.5, y0 + 2.5), (x0 + 0.5, y0 + h - 0.5), (x0 + w - 2.5, y0 + h - 0.5),
                   (x0 + w - 2.5, y0 + 3.5), (x0 + w * 0.45, y0 + 3.5), (x0 + w * 0.35, y0 + 0.5),
                   (x0 + 2.5, y0 + 0.5)])
    img.shape(tab, back, outline=outline)
    # a sheet peeking out
    img.shape(box(x0 + 3, y0 + 5, x0 + w - 4, y0 + h - 3), WHITE, outline=(150, 150, 150))
    flap = polygon([(x0 + 0.5 + w * 0.22, y0 + h * 0.42), (x0 + w - 0.5, y0 + h * 0.42),
                    (x0 + w - 0.5 - w * 0.22, y0 + h - 0.5), (x0 + 0.5, y0 + h - 0.5)])
    img.shape(flap, front, outline=outline)


# --------------------------------------------------------------------------
# Game pictures.

def parchemin():
    """The empty map: plain from (5, 5) to (221, 221), since erased lines copy its margin
    back over the grid; worn only in the outer four pixels."""
    size = 246
    base = (240, 224, 176)
    img = Image(size, size, base)
    rnd = random.Random(7)
    wear = [rnd.uniform(0.0, 2.4) for _ in range(size * 4)]
    for y in range(size):
        for x in range(size):
            d, k = min((x, y), (y, size + x), (size - 1 - x, 2 * size + y), (size - 1 - y, 3 * size + x))
            w = (wear[k] + wear[(k + 1) % len(wear)] + wear[k - 1]) / 3
            if d < w:
                img.px[y][x] = (150, 104, 52)
            elif d < w + 2:
                img.px[y][x] = (206, 168, 104)
    # A compass rose in the bottom-right margin, clear of the 10 x 10 grid (20..220).
    cx = cy = 234
    img.shape(circle(cx, cy, 6.5), base, outline=(170, 120, 60))
    n = polygon([(cx, cy - 9), (cx + 2.2, cy), (cx - 2.2, cy)])
    s = polygon([(cx, cy + 9), (cx + 2.2, cy), (cx - 2.2, cy)])
    e = polygon([(cx + 9, cy), (cx, cy + 2.2), (cx, cy - 2.2)])
    w = polygon([(cx - 9, cy), (cx, cy + 2.2), (cx, cy - 2.2)])
    img.paint(img.mask(union(e, w)), (140, 96, 50))
    img.paint(img.mask(s), (140, 96, 50))
    img.paint(img.mask(n), (200, 40, 30))
    return img


def slot_frame(img):
    """The inventory slot: a rounded inset box, its corners transparent."""
    img.shape(rounded(2, 2, 58, 58, 8), lambda x, y: mix((206, 232, 244), (246, 252, 255), (x + y - 4) / 100),
              outline=(58, 96, 136), width=2)
    img.paint(img.mask(minus(rounded(4, 4, 56, 56, 6), rounded(5, 5, 56, 56, 6))), (160, 196, 216))


def casevide():
    img = Image(60, 60, GREEN)
    slot_frame(img)
    return img


def inventory_key(colour):
    img = casevide()
    draw_key(img, 31, 31, 1.35, colour)
    return img


def inventory_photo():
    img = casevide()
    img.shape(box(12, 14, 48, 46), WHITE, outline=(60, 60, 60))
    img.paint(img.mask(box(15, 17, 45, 40)), vgrad(17, 40, (110, 180, 250), (190, 225, 255)))
    img.shape(circle(38.5, 22.5, 3.6), (255, 220, 40))
    img.paint(img.mask(polygon([(15, 40), (15, 33), (24, 23), (32, 33), (36, 29), (45, 37), (45, 40)])), (120, 96, 72))
    img.paint(img.mask(polygon([(24, 23), (27, 27), (21, 27)])), WHITE)
    hills = union(ellipse(20, 41, 10, 5), ellipse(38, 42, 11, 5.5), box(15, 38, 45, 40))
    img.paint(img.mask(lambda x, y: hills(x, y) and 15 <= x < 45 and y < 40), (70, 168, 60))
    return img


def inventory_recording():
    img = casevide()
    # film strip
    img.shape(box(8, 10, 52, 30), (40, 40, 48), outline=(10, 10, 10))
    for x in range(10, 52, 6):
        img.rect(x, 12, x + 3, 14, (235, 235, 235))
        img.rect(x, 26, x + 3, 28, (235, 235, 235))
    for x in (11, 25, 39):
        img.rect(x, 16, x + 11, 24, (120, 190, 240))
    # a musical note in front
    note = union(ellipse(24, 44, 5.5, 4.2), box(27.5, 24, 30.5, 44),
                 polygon([(27.5, 24), (40, 29), (40, 34), (30.5, 30)]))
    img.shape(transformed(note, 24, 44, angle=-8), (220, 50, 50), outline=(90, 10, 10))
    note2 = union(ellipse(42, 47, 4.5, 3.5), box(44.5, 34, 47, 47))
    img.shape(transformed(note2, 42, 47, angle=-8), (250, 140, 30), outline=(110, 50, 0))
    return img


def inventory_map():
    """The map item, 44 x 60: a sheet with a maze, a cross and a turned-down corner."""
    img = Image(44, 60, GREEN)
    sheet = polygon([(2, 3), (31, 3), (42, 14), (42, 57), (2, 57)])
    img.shape(sheet, (244, 226, 178), outline=(96, 64, 24))
    img.shape(polygon([(31, 3), (31, 14), (42, 14)]), (206, 174, 112), outline=(96, 64, 24))
    walls = [(1, 0, "v"), (0, 1, "h"), (2, 1, "h"), (1, 2, "h"), (3, 1, "v"), (2, 2, "v"), (0, 3, "h"),
             (1, 3, "v"), (2, 4, "h"), (3, 3, "v"), (1, 4, "v"), (3, 4, "h")]
    maze_lines(img, 7, 19, 7, 4, 5, (110, 70, 30), walls)
    # the path to the cross, dotted red
    for x, y in [(10, 22), (10, 25), (12, 27), (15, 27), (17, 29), (17, 32), (19, 34), (22, 34), (24, 37),
                 (24, 40), (26, 42)]:
        img.set(x, y, (220, 40, 30))
    x0, y0 = 31, 44
    img.paint(img.mask(union(stroke([(x0 - 3, y0 - 3), (x0 + 3, y0 + 3)], 1.1),
                             stroke([(x0 - 3, y0 + 3), (x0 + 3, y0 - 3)], 1.1))), (220, 30, 30))
    img.rect(7, 8, 27, 10, (150, 110, 60))
    img.rect(7, 12, 22, 13, (150, 110, 60))
    return img


def bin_glyph():
    img = Image(32, 32, MAGENTA)
    edge = (40, 44, 52)
    metal = lambda x, y: mix((196, 204, 212), (120, 128, 140), (x - 6) / 20)
    img.shape(polygon([(7, 10), (25, 10), (23, 30), (9, 30)]), metal, outline=edge)
    for x in (12, 16, 20):
        img.paint(img.mask(stroke([(x + 0.5, 13), (x + 0.5 - (x - 16) * 0.12, 27)], 0.7)), (90, 96, 106))
    img.shape(rounded(4, 6, 28, 10, 1.5), lambda x, y: mix((220, 226, 232), (140, 148, 160), (x - 4) / 24),
              outline=edge)
    img.shape(rounded(12, 2, 20, 6, 1.5), (170, 176, 186), outline=edge)
    img.rect(14, 4, 18, 6, (170, 176, 186))
    return img


def lock_sign(colour):
    """A padlock of the key colour on a brass plate, for the two faces of a locked door."""
    img = Image(64, 64, (0, 0, 0))
    img.paint(img.mask(box(0, 0, 64, 64)), vgrad(0, 64, (214, 178, 96), (160, 122, 56)))
    img.paint(img.mask(minus(box(0, 0, 64, 64), box(3, 3, 61, 61))), (96, 68, 28))
    img.paint(img.mask(minus(box(3, 3, 61, 61), box(5, 5, 59, 59))), (236, 208, 140))
    for cx, cy in ((9, 9), (54, 9), (9, 54), (54, 54)):
        img.shape(circle(cx + 0.5, cy + 0.5, 2.5), (120, 90, 40), outline=(80, 56, 20))
        img.set(cx - 1, cy - 1, (240, 220, 160))
    edge = (200, 200, 200) if colour == BLACK else (20, 20, 20)
    shackle = minus(union(ellipse(32, 26, 13, 14), box(19, 26, 45, 34)),
                    union(ellipse(32, 26, 7.5, 8.5), box(24.5, 26, 39.5, 34)))
    img.shape(shackle, (200, 204, 212), outline=edge, width=2)
    body = rounded(13, 28, 51, 57, 5)
    img.shape(body, colour, outline=edge, width=2)
    hole = union(circle(32, 38, 4.2), polygon([(29.5, 40), (34.5, 40), (36, 51), (28, 51)]))
    img.paint(img.mask(hole), (240, 240, 240) if colour == BLACK else (20, 20, 20))
    shine = mix(colour, WHITE, 0.5) if colour != WHITE else (200, 200, 200)
    img.paint(img.mask(box(17, 31, 47, 33)), shine)
    return img


def spirale():
    """The exit portal: a swirl of violet and blue turning into a bright heart."""
    n = 128
    img = Image(n, n, BLACK)
    for y in range(n):
        for x in range(n):
            dx, dy = (x + 0.5 - n / 2), (y + 0.5 - n / 2)
            r = math.hypot(dx, dy) / (n / 2)
            a = math.atan2(dy, dx)
            band = 0.5 + 0.5 * math.sin(3 * a + 14 * math.sqrt(r + 0.001))
            base = mix((40, 16, 96), (120, 200, 255), band ** 2)
            glow = max(0.0, 1.0 - r * 2.2)
            img.px[y][x] = mix(base, (255, 255, 230), glow)
    return img


def etoiles():
    """Starry night for the teleport spheres."""
    n = 128
    img = Image(n, n, BLACK)
    for y in range(n):
        for x in range(n):
            t = 0.5 + 0.5 * math.sin(x * 2 * math.pi / n) * math.cos(y * 2 * math.pi / n)
            img.px[y][x] = mix((14, 10, 60), (70, 30, 120), t)
    rnd = random.Random(11)
    for _ in range(220):
        x, y = rnd.randrange(n), rnd.randrange(n)
        img.set(x, y, rnd.choice([(255, 255, 255), (200, 220, 255), (255, 240, 180)]))
    for _ in range(22):
        x, y = rnd.randrange(4, n - 4), rnd.randrange(4, n - 4)
        colour = rnd.choice([(255, 240, 120), (255, 255, 255), (160, 230, 255)])
        arm = rnd.choice([2, 3, 3, 4])
        for k in range(-arm, arm + 1):
            img.set(x + k, y, colour)
            img.set(x, y + k, colour)
        img.set(x - 1, y - 1, mix(colour, (40, 30, 100), 0.5))
        img.set(x + 1, y + 1, mix(colour, (40, 30, 100), 0.5))
        img.set(x - 1, y + 1, mix(colour, (40, 30, 100), 0.5))
        img.set(x + 1, y - 1, mix(colour, (40, 30, 100), 0.5))
    return img


def planks(img, y0, y1, plank_h, rnd):
    """Horizontal wooden planks with grain."""
    tones = [(150, 92, 44), (164, 104, 52), (140, 84, 40), (158, 98, 48)]
    for i, y in enumerate(range(y0, y1, plank_h)):
        tone = tones[i % len(tones)]
        phase = rnd.uniform(0, 6.28)
        for yy in range(y, min(y1, y + plank_h)):
            for x in range(img.w):
                g = 0.5 + 0.5 * math.sin(x * 0.09 + phase + 2.5 * math.sin((yy - y) * 0.7 + x * 0.02))
                img.set(x, yy, mix(tone, (104, 60, 26), 0.35 * g))
        img.rect(0, y, img.w, y + 1, (84, 48, 20))


def iron_band(img, x0, x1, y0, y1):
    img.paint(img.mask(box(x0, y0, x1, y1)), hgrad(x0, x1, (120, 124, 132), (62, 64, 72)))
    for y in range(y0 + 8, y1 - 4, 20):
        cx = (x0 + x1) / 2
        img.shape(circle(cx, y + 0.5, 2.3), (190, 194, 200), outline=(40, 40, 46))


def coffre1():
    """The chest body: planks, iron corners, a golden lock plate."""
    img = Image(128, 128, BLACK)
    planks(img, 0, 128, 21, random.Random(3))
    iron_band(img, 0, 14, 0, 128)
    iron_band(img, 114, 128, 0, 128)
    img.paint(img.mask(box(0, 0, 128, 6)), (70, 72, 80))
    img.paint(img.mask(box(0, 122, 128, 128)), (70, 72, 80))
    img.shape(rounded(50, 6, 78, 44, 4), vgrad(6, 44, (255, 222, 90), (196, 144, 30)), outline=(90, 60, 10), width=2)
    img.paint(img.mask(union(circle(64, 20, 4.5), polygon([(61, 22), (67, 22), (69, 36), (59, 36)]))), (40, 26, 6))
    return img


def coffre2():
    """The chest lid: planks framed by a golden rim."""
    img = Image(128, 128, BLACK)
    planks(img, 0, 128, 32, random.Random(5))
    rim = minus(box(0, 0, 128, 128), box(12, 12, 116, 116))
    img.paint(img.mask(rim), lambda x, y: mix((250, 214, 84), (180, 128, 24), ((x + y) % 64) / 64))
    img.paint(img.mask(minus(box(0, 0, 128, 128), box(2, 2, 126, 126))), (90, 60, 10))
    img.paint(img.mask(minus(box(11, 11, 117, 117), box(12, 12, 116, 116))), (90, 60, 10))
    for cx, cy in ((6, 6), (122, 6), (6, 122), (122, 122), (64, 6), (64, 122), (6, 64), (122, 64)):
        img.shape(circle(cx, cy, 2.6), (255, 244, 190), outline=(110, 74, 10))
    return img


# --------------------------------------------------------------------------
# Editor pictures.

BRICK = (178, 70, 44)
BRICK_DARK = (150, 56, 34)
MORTAR = (222, 210, 190)


def partition(kind, vertical):
    """A grid partition: 40 x 20 lying, 20 x 40 standing; u runs along it, v across (0..19)."""
    w, h = (20, 40) if vertical else (40, 20)
    img = Image(w, h, GREEN)
    if vertical:
        put = lambda u, v, c: img.set(19 - v, u, c)   # H turned a quarter: "up" becomes "right"
        pred = lambda p: (lambda x, y: p(y, 20 - x))
    else:
        put = lambda u, v, c: img.set(u, v, c)
        pred = lambda p: p
    def fill(p, c):
        img.paint(img.mask(pred(p)), c)
    def shape(p, c, outline):
        m = img.mask(pred(p))
        img.paint(ring(m), outline)
        img.paint(m, c)
    if kind == 0:
        return img
    if kind in range(1, 9):
        # two courses of bricks (rows 4..8 and 10..14) between black lines at 3 and 15
        for u in range(40):
            put(u, 3, BLACK)
            put(u, 15, BLACK)
            put(u, 9, MORTAR)
            for v in list(range(4, 9)) + list(range(10, 15)):
                course = 0 if v < 9 else 1
                shifted = u + 5 * course
                c = MORTAR if shifted % 10 == 0 else (BRICK if (shifted // 10) % 2 else BRICK_DARK)
                put(u, v, c)
    if kind == 2:
        arrow = polygon([(20, 0.5), (27, 8), (22.5, 8), (22.5, 19.5), (17.5, 19.5), (17.5, 8), (13, 8)])
        shape(arrow, WHITE, BLACK)
    if 3 <= kind <= 8:
        colour = KEYS_DOOR[kind - 3]
        edge = (160, 160, 160) if colour == BLACK else BLACK
        if vertical:
            hole = union(circle(10, 15, 4.5), polygon([(7.5, 17), (12.5, 17), (14, 26.5), (6, 26.5)]))
            m = img.mask(hole)
        else:
            hole = union(circle(20, 6.5, 4.5), polygon([(17.5, 8), (22.5, 8), (24, 18.5), (16, 18.5)]))
            m = img.mask(hole)
        img.paint(ring(m), edge)
        img.paint(m, colour)
    if kind == 9:
        light, dark = (250, 250, 252), (96, 100, 110)
        for u in range(40):
            for v in range(3, 16):
                t = abs(v - 7.0) / 8.5
                c = mix(light, dark, t)
                if v in (3, 15) or u in (0, 39):
                    c = (60, 62, 70)
                put(u, v, c)
    if kind == 10:
        for cu in (7, 20, 33):
            stud = circle(cu, 9.5, 5.2)
            m = img.mask(pred(stud))
            img.paint(ring(m), (60, 30, 10))
            img.paint(m, (150, 90, 40))
            img.paint(img.mask(pred(circle(cu - 1.5, 8, 2.0))), (200, 140, 80))
    return img


def room(kind):
    img = Image(40, 40, GREEN)
    if 1 <= kind <= 6:
        draw_key(img, 21, 21, 1.0, KEYS_ROOM[kind - 1])
    elif kind == 7:
        tri = polygon([(20, 4), (36.5, 34.5), (3.5, 34.5)])
        img.shape(tri, lambda x, y: mix((255, 176, 196), (200, 20, 50), (y - 4) / 30 + (x - 20) / 80),
                  outline=(90, 0, 20))
        img.paint(img.mask(polygon([(20, 10), (23, 16), (17, 16)])), (255, 226, 236))
    elif kind == 8:
        outer = union(box(8, 5, 20, 35), ellipse(20, 20, 13, 15))
        outer = lambda x, y, o=outer: o(x, y) and 8 <= x
        inner = union(box(15, 11, 20, 29), ellipse(20, 20, 6.5, 9))
        inner = lambda x, y, i=inner: i(x, y) and x >= 15
        img.shape(minus(outer, inner), (150, 240, 140), outline=BLACK, width=2)
    elif kind == 9:
        sheet = polygon([(5, 4), (27, 4), (35, 12), (35, 36), (5, 36)])
        img.shape(sheet, WHITE, outline=BLACK)
        img.shape(polygon([(27, 4), (27, 12), (35, 12)]), (200, 200, 200), outline=BLACK)
        walls = [(1, 0, "v"), (0, 1, "h"), (2, 1, "h"), (1, 2, "v"), (3, 2, "h"), (2, 3, "v"), (0, 3, "h")]
        maze_lines(img, 9, 14, 5, 4, 4, (40, 40, 160), walls)
        img.set(11, 16, (220, 30, 30))
        img.set(26, 31, (220, 30, 30))
    return img


def logo():
    """The editor's name in bold italic letters of many colours."""
    img = Image(180, 40, GREEN)
    r = 1.6
    base, xh, cap = 33.0, 15.0, 7.0
    mid = (xh + base) / 2
    def glyph(ch, w):
        L, R = r + 0.3, w - r - 0.3
        top, bot, ctop = xh + r, base - r, cap + r
        if ch == "T":
            return [[(L, ctop), (R, ctop)], [((L + R) / 2, ctop), ((L + R) / 2, bot)]]
        if ch == "o":
            return [arc(w / 2, mid, w / 2 - L + 0.3, mid - top, 0, 360, 40)]
        if ch == "r":
            return [[(L, top), (L, bot)], arc(L + 4.6, top + 4.6, 4.6, 4.6, 180, 300, 12)]
        if ch == "v":
            return [[(L, top), (w / 2, bot), (R, top)]]
        if ch == "a":
            return [arc(w / 2 - 0.5, mid + 1.5, w / 2 - L - 0.2, mid + 1.5 - top - 2, 0, 360, 40),
                    [(R, top), (R, bot)]]
        if ch == "n":
            return [[(L, top), (L, bot)], arc(w / 2, top + 4.5, w / 2 - L, 4.5, 180, 360, 16) + [(R, bot)]]
        if ch == "u":
            return [[(L, top)] + arc(w / 2, bot - 4.5, w / 2 - L, 4.5, 180, 0, 16), [(R, top), (R, bot)]]
        if ch == "e":
            return [[(L, mid), (R, mid)], arc(w / 2, mid, w / 2 - L, mid - top, 0, -315, 36)]
        if ch == "d":
            return [arc(w / 2 - 0.5, mid, w / 2 - L - 0.5, mid - top, 0, 360, 40), [(R, ctop), (R, bot)]]
        if ch == "E":
            return [[(R, ctop), (L, ctop), (L, bot), (R, bot)], [(L, (ctop + bot) / 2), (R - 1.5, (ctop + bot) / 2)]]
        if ch == "i":
            return [[(w / 2, top), (w / 2, bot)], [(w / 2, cap + 3.2), (w / 2, cap + 3.4)]]
        if ch == "t":
            return [[(w / 2 - 0.6, cap + 3.5), (w / 2 - 0.6, bot - 2.5)] + arc(w / 2 + 1.9, bot - 2.5, 2.5, 2.5, 180, 90, 8)
                    + [(R + 0.5, bot)], [(L - 0.4, top), (R, top)]]
        if ch == "-":
            return [[(L, mid + 1), (R, mid + 1)]]
        raise ValueError(ch)
    text = "Torvane-Editeur"
    widths = {"T": 13, "o": 11, "r": 8, "v": 11, "a": 11, "n": 11, "e": 11, "-": 9, "E": 11, "d": 11,
              "i": 5, "t": 8, "u": 11}
    colours = [(230, 40, 40), (255, 130, 0), (235, 190, 0), (40, 170, 40), (20, 140, 220), (40, 70, 220),
               (150, 60, 200), (120, 120, 120), (230, 40, 40), (255, 130, 0), (235, 190, 0), (40, 170, 40),
               (20, 140, 220), (40, 70, 220), (150, 60, 200)]
    shear = 0.22
    total = sum(widths[c] for c in text) + 1.4 * (len(text) - 1)
    x = (180 - total - shear * (base - cap)) / 2 + 1
    letters = []
    for ch, colour in zip(text, colours):
        strokes = glyph(ch, widths[ch])
        shifted = [[(px + x, py) for px, py in s] for s in strokes]
        letters.append((union(*[stroke(s, r) for s in shifted]), colour))
        x += widths[ch] + 1.4
    italic = lambda p: (lambda px, py: p(px - shear * (base - py), py))
    masks = [(img.mask(italic(p)), c) for p, c in letters]
    everything = set().union(*[m for m, _ in masks])
    img.paint(ring(everything), BLACK)
    for m, c in masks:
        img.paint(m, c)
        # a light streak on the upper part of every letter
        img.paint({(px, py) for px, py in m if (px + 1, py + 1) not in m and (px + 1, py + 1) in everything
                   and py < mid}, mix(c, WHITE, 0.35))
    return img


def nouveau():
    img = Image(32, 32, GREEN)
    img.shape(polygon([(6, 3), (19, 3), (26, 10), (26, 29), (6, 29)]), WHITE, outline=(40, 40, 40))
    img.shape(polygon([(19, 3), (19, 10), (26, 10)]), (200, 200, 200), outline=(40, 40, 40))
    for y in (15, 19, 23):
        img.rect(10, y, 22, y + 1, (170, 190, 220))
    star = polygon([(24 + 7 * math.cos(math.radians(-90 + 36 * k)) * (1 if k % 2 == 0 else 0.45),
                     24 + 7 * math.sin(math.radians(-90 + 36 * k)) * (1 if k % 2 == 0 else 0.45)) for k in range(10)])
    img.shape(star, (255, 214, 0), outline=(150, 90, 0))
    return img


def ouvrir():
    img = Image(32, 32, GREEN)
    open_folder(img, 2, 5, 28, 23)
    return img


def enregistrer():
    img = Image(32, 32, GREEN)
    img.shape(polygon([(3, 3), (25, 3), (29, 7), (29, 29), (3, 29)]), (40, 90, 200), outline=(10, 30, 90))
    img.shape(box(9, 4, 23, 12), (200, 206, 214), outline=(80, 86, 96))
    img.rect(18, 5, 21, 11, (60, 66, 76))
    img.shape(box(7, 17, 25, 29), WHITE, outline=(10, 30, 90))
    for y in (20, 23, 26):
        img.rect(9, y, 23, y + 1, (160, 170, 200))
    return img


def tester():
    """A joystick: playing the level."""
    img = Image(32, 32, GREEN)
    img.shape(rounded(3, 20, 29, 29, 3), vgrad(20, 29, (90, 94, 104), (36, 38, 44)), outline=BLACK)
    img.shape(stroke([(16, 11), (16, 22)], 1.6), (170, 174, 184), outline=BLACK)
    img.shape(circle(16, 8, 5.5), (230, 40, 40), outline=(90, 0, 0))
    img.paint(img.mask(circle(14, 6, 1.6)), (255, 170, 170))
    img.shape(ellipse(24, 22, 2.6, 1.6), (255, 200, 0), outline=BLACK)
    return img


def apropos():
    img = Image(32, 32, GREEN)
    img.shape(circle(16, 16, 13.5), lambda x, y: mix((90, 160, 250), (20, 70, 190), (x + y - 6) / 40),
              outline=(10, 30, 100))
    img.shape(circle(16, 9, 2.4), WHITE)
    img.shape(union(box(14, 13, 19, 25), box(12, 13, 14, 15), box(12, 23, 21, 25)), WHITE)
    return img


def dossier():
    img = Image(18, 19, GREEN)
    open_folder(img, 1, 3, 16, 14)
    return img


def charger():
    """An open folder with a curved arrow dropping a sound into it."""
    img = Image(18, 17, RED)
    open_folder(img, 1, 5, 16, 11)
    path = arc(9.5, 7.5, 5.5, 5.0, -10, -175, 12)
    blue, edge = (0, 110, 230), (0, 40, 110)
    head = polygon([(1.0, 6.5), (8.0, 6.5), (4.5, 11.0)])
    m = img.mask(union(stroke(path, 0.9), head))
    img.paint(ring(m), edge)
    img.paint(m, blue)
    return img


def play_glyph():
    img = Image(18, 17, GREEN)
    img.shape(polygon([(5, 2.5), (15, 8.5), (5, 14.5)]), (24, 168, 24), outline=BLACK)
    img.paint(img.mask(polygon([(6.5, 5), (9, 6.5), (6.5, 8)])), (150, 230, 150))
    return img


def stop_glyph():
    img = Image(18, 17, GREEN)
    img.shape(box(4, 3, 14, 13), (255, 64, 64), outline=(110, 0, 0))
    return img


# --------------------------------------------------------------------------

def pictures():
    """(folder, name, picture, transparent colour or None)."""
    out = [("game", "PARCHEMIN", parchemin(), None),
           ("game", "CASEVIDE", casevide(), GREEN)]
    out += [("game", "C%d" % (i + 1), inventory_key(c), GREEN) for i, c in enumerate(KEYS_ROOM)]
    out += [("game", "C9", inventory_map(), GREEN),
            ("game", "C10", inventory_photo(), GREEN),
            ("game", "C11", inventory_recording(), GREEN),
            ("game", "QUITTER", quit_button(31), GREEN),
            ("game", "POUBELLE", bin_glyph(), MAGENTA)]
    out += [("game", "S_%d" % (i + 3), lock_sign(c), None) for i, c in enumerate(KEYS_DOOR)]
    out += [("game", "Spirale", spirale(), None),
            ("game", "Etoiles", etoiles(), None),
            ("game", "Coffre1", coffre1(), None),
            ("game", "Coffre2", coffre2(), None)]
    out += [("editor", "H%d" % k, partition(k, False), GREEN) for k in range(11)]
    out += [("editor", "V%d" % k, partition(k, True), GREEN) for k in range(11)]
    out += [("editor", "C%d" % k, room(k), GREEN) for k in range(10)]
    out += [("editor", "LOGO", logo(), GREEN),
            ("editor", "NOUVEAU", nouveau(), GREEN),
            ("editor", "OUVRIR", ouvrir(), GREEN),
            ("editor", "ENREGISTRER", enregistrer(), GREEN),
            ("editor", "TESTER", tester(), GREEN),
            ("editor", "APROPOS", apropos(), GREEN),
            ("editor", "QUITTER", quit_button(31), GREEN),
            ("editor", "DOSSIER", dossier(), GREEN),
            ("editor", "CHARGER", charger(), RED),
            ("editor", "B1", play_glyph(), GREEN),
            ("editor", "B2", stop_glyph(), GREEN)]
    return out


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    preview = argv[argv.index("--preview") + 1] if "--preview" in argv else None
    for folder, name, img, key in pictures():
        os.makedirs(os.path.join(here, folder), exist_ok=True)
        write_bmp(img, os.path.join(here, folder, name + ".bmp"))
        if preview:
            os.makedirs(preview, exist_ok=True)
            scale = max(1, min(8, 256 // max(img.w, img.h)))
            write_png(img, os.path.join(preview, "%s_%s.png" % (folder, name)), scale, key)


if __name__ == "__main__":
    main(sys.argv[1:])
