#!/usr/bin/env python3
"""Makes the demo working folder: the default textures and the demo level.

Run from anywhere; writes next to this script. Everything it makes is small
and committed, so running it again must give the same bytes."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write_bmp(name, width, height, pixel):
    """24-bit bottom-up BMP; pixel(x, y) gives (r, g, b) with y from the top."""
    row_size = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + info + data)


def bricks(x, y):
    mortar = (200, 196, 188)
    row = y // 16
    if y % 16 in (0, 15):
        return mortar
    shift = 16 if row % 2 else 0
    if (x + shift) % 32 in (0, 31):
        return mortar
    shade = ((x + shift) // 32 + row) % 3
    return (150 + 12 * shade, 62 + 6 * shade, 40)


def floor(x, y):
    light = ((x // 16) + (y // 16)) % 2 == 0
    return (170, 150, 110) if light else (130, 110, 80)


def ceiling(x, y):
    v = 210 if (x % 32 == 0 or y % 32 == 0) else 235
    return (v, v, v - 10)


class Level:
    """A level in the editor's order and line form (CR LF, Windows-1252)."""

    def __init__(self):
        self.title = ""
        self.mission = ""
        self.message = ""
        self.sounds = [""] * 5
        self.textures = ["Briques.bmp", "sol.bmp", "plafond.bmp"]
        self.h = {(c, r): 1 for r in range(11) for c in range(10)}
        self.v = {(c, r): 1 for r in range(10) for c in range(11)}
        self.rooms = {(c, r): dict(kind=0, question="", answers=[""] * 5, flags="00000",
                                   image="", media="") for r in range(10) for c in range(10)}

    def bytes(self):
        out = []
        out.append("TITRE=" + self.title)
        out += ["MISSION", self.mission, "/MISSION", "MESSAGE", self.message, "/MESSAGE"]
        for key, name in zip(("SAM=", "SPA=", "SPO=", "STE=", "SCO="), self.sounds):
            out.append(key + name)
        for key, name in zip(("TM=", "TS=", "TP="), self.textures):
            out.append(key + name)
        for r in range(11):
            for c in range(10):
                out.append("C=%d,%d,0,%d" % (c, r, self.h[(c, r)]))
        for r in range(10):
            for c in range(11):
                out.append("C=%d,%d,1,%d" % (c, r, self.v[(c, r)]))
        for r in range(10):
            for c in range(10):
                room = self.rooms[(c, r)]
                out.append("S=%d,%d,%d" % (c, r, room["kind"]))
                out.append(room["question"])
                out += room["answers"]
                out += [room["flags"], room["image"], room["media"]]
        return ("\r\n".join(out) + "\r\n").encode("cp1252")


def first_level():
    lv = Level()
    lv.title = "Le premier labyrinthe"
    lv.mission = "Explore les salles et trouve la sortie."
    lv.message = "Bravo, tu as fini le labyrinthe !"
    # A 3 x 3 block of open rooms in the corner, with the exit on its right.
    for r in range(3):
        for c in range(3):
            if c > 0:
                lv.v[(c, r)] = 0
            if r > 0:
                lv.h[(c, r)] = 0
    lv.v[(3, 1)] = 9
    lv.rooms[(0, 0)]["kind"] = 8
    return lv


def main():
    write_bmp("Briques.bmp", 64, 64, bricks)
    write_bmp("sol.bmp", 64, 64, floor)
    write_bmp("plafond.bmp", 64, 64, ceiling)
    with open(os.path.join(HERE, "monde_1.mzx"), "wb") as f:
        f.write(first_level().bytes())


if __name__ == "__main__":
    main()
