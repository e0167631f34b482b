#!/usr/bin/env python3
"""Makes the demo working folder: the default textures, the environment
sounds, the photo, the recording, the video and the chain of demo levels.

Run from anywhere; writes next to this script. Everything it makes is small
and committed. The media need gst-launch-1.0 (gstreamer1.0-tools, with the
good/ugly/bad plugins) and espeak-ng; the textures, sounds and levels only
Python's standard library."""
import math
import os
import random
import struct
import subprocess
import wave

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



# Partition kinds and room kinds, as the level file numbers them.
OPEN, WALL, HIDDEN, EXIT, GRATE = 0, 1, 2, 9, 10
BLACK_DOOR, WHITE_DOOR, BLUE_DOOR, RED_DOOR, GREEN_DOOR, YELLOW_DOOR = range(3, 9)
BLACK_KEY, WHITE_KEY, BLUE_KEY, RED_KEY, GREEN_KEY, YELLOW_KEY = range(1, 7)
TELEPORT, START, MAP = 7, 8, 9

SOUNDS = ["ambiance.wav", "pas.wav", "porte.wav", "teleporteur.wav", "coffre.wav"]


def room(lv, c, r, kind=0, question="", answers=(), flags="00000", image="", media=""):
    answers = list(answers) + [""] * (5 - len(answers))
    lv.rooms[(c, r)] = dict(kind=kind, question=question, answers=answers, flags=flags,
                            image=image, media=media)


def first_level():
    """Row 0 eastwards, a teleporter to row 5, then the exit."""
    lv = Level()
    lv.title = "Le château des clés"
    lv.mission = ("Bienvenue au château !\r\n"
                  "Ouvre les coffres, réponds aux questions et ramasse les clés.\r\n"
                  "Chaque porte de couleur s'ouvre avec la clé de la même couleur.")
    lv.message = "Tu as trouvé la sortie du château. Bravo !"
    lv.sounds = list(SOUNDS)
    # Path along row 0: start, black key, black door, map, hidden door,
    # photo, white key, white door, teleporter.
    for c, kind in [(1, OPEN), (2, BLACK_DOOR), (3, HIDDEN), (4, OPEN), (5, WHITE_DOOR)]:
        lv.v[(c, 0)] = kind
    room(lv, 0, 0, START)
    room(lv, 1, 0, BLACK_KEY, "Coche les couleurs primaires de la peinture. ",
         ["Rouge", "Bleu", "Violet", "Orange"], "11000")
    room(lv, 2, 0, MAP)
    room(lv, 3, 0, image="photo.jpg")
    room(lv, 4, 0, WHITE_KEY, "Quelle est la capitale de la France ? ", ["Paris"], "00000")
    room(lv, 5, 0, TELEPORT)
    # A side room below the white key: a chest that only gives advice, and a
    # grate through which the next room shows.
    lv.h[(4, 1)] = OPEN
    room(lv, 4, 1, YELLOW_KEY,
         "Ce coffre reste fermé. Les sphères étoilées te transportent "
         "vers une autre sphère du labyrinthe. ")
    lv.v[(5, 1)] = GRATE
    # Row 5: the second teleporter, the recording, then the exit.
    room(lv, 2, 5, TELEPORT)
    lv.v[(3, 5)] = OPEN
    room(lv, 3, 5, media="enregistrement.mp3")
    lv.v[(4, 5)] = OPEN
    lv.v[(5, 5)] = EXIT
    return lv


def second_level():
    """Row 9 eastwards through the four other coloured doors to the exit."""
    lv = Level()
    lv.title = "La tour des couleurs"
    lv.mission = ("Dans la tour, quatre portes de couleur te barrent la route.\r\n"
                  "Trouve leurs clés pour atteindre la sortie.")
    lv.message = ("Félicitations ! Tu as traversé tous les labyrinthes.\r\n"
                  "À bientôt pour de nouvelles aventures !")
    lv.sounds = list(SOUNDS)
    doors = [(1, OPEN), (2, BLUE_DOOR), (3, RED_DOOR), (4, OPEN), (5, GREEN_DOOR),
             (6, YELLOW_DOOR), (7, HIDDEN), (8, EXIT)]
    for c, kind in doors:
        lv.v[(c, 9)] = kind
    room(lv, 0, 9, START)
    room(lv, 1, 9, BLUE_KEY, "Quels animaux sont des mammifères ? ",
         ["Le chat", "La baleine", "Le requin", "La poule", "Le dauphin"], "11001")
    room(lv, 2, 9, RED_KEY, "Combien font 7 fois 8 ? ", ["56"], "00000")
    room(lv, 3, 9, media="video.avi")
    room(lv, 4, 9, GREEN_KEY)
    room(lv, 5, 9, YELLOW_KEY, "Comment s'appelle la planète rouge ? ", ["Mars"], "00000")
    room(lv, 6, 9, BLACK_KEY, "Tu y es presque : la sortie est derrière le mur de droite. ")
    return lv


def write_wav(name, seconds, sample, rate=22050):
    frames = bytearray()
    for i in range(int(seconds * rate)):
        v = max(-1.0, min(1.0, sample(i / rate)))
        frames += struct.pack("<h", int(v * 32000))
    with wave.open(os.path.join(HERE, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def sounds():
    noise = random.Random(7)

    def ambiance(t):  # a soft drone that loops without a click (4 s)
        return 0.12 * math.sin(2 * math.pi * 110 * t) + 0.06 * math.sin(2 * math.pi * 165 * t) \
            * (0.6 + 0.4 * math.sin(2 * math.pi * 0.5 * t))

    def pas(t):  # two soft thumps
        d = min(t % 0.25, 0.25)
        return 0.7 * math.exp(-d * 40) * math.sin(2 * math.pi * 90 * d)

    def porte(t):  # a grinding rumble
        return 0.25 * (noise.random() * 2 - 1) * (0.6 + 0.4 * math.sin(2 * math.pi * 7 * t)) \
            + 0.2 * math.sin(2 * math.pi * 60 * t)

    def teleporteur(t):  # a rising sweep
        return 0.4 * math.sin(2 * math.pi * (300 * t + 900 * t * t)) * (1 - t / 0.8)

    def coffre(t):  # a chime
        return 0.5 * math.exp(-t * 5) * (math.sin(2 * math.pi * 880 * t)
                                         + 0.5 * math.sin(2 * math.pi * 1320 * t))

    write_wav("ambiance.wav", 4.0, ambiance)
    write_wav("pas.wav", 0.5, pas)
    write_wav("porte.wav", 1.0, porte)
    write_wav("teleporteur.wav", 0.8, teleporteur)
    write_wav("coffre.wav", 0.6, coffre)


def gst(*pipeline):
    subprocess.run(["gst-launch-1.0", "-q", *pipeline], check=True)


def photo():
    """A landscape drawn as a PPM, encoded to JPEG by GStreamer."""
    w, h = 320, 240
    data = bytearray()
    for y in range(h):
        for x in range(w):
            ridge = 150 + 30 * math.sin(x / 40.0) + 15 * math.sin(x / 13.0)
            if (x - 250) ** 2 + (y - 50) ** 2 < 22 ** 2:
                px = (255, 220, 60)
            elif y > 200:
                px = (60, 150 + (x * 7 + y * 3) % 20, 60)
            elif y > ridge:
                px = (110, 100, 130) if y < ridge + 12 and x % 60 < 30 else (90, 90, 110)
            else:
                px = (120 + y // 3, 170 + y // 4, 240)
            data += bytes(px)
    ppm = os.path.join(HERE, "photo.ppm")
    with open(ppm, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (w, h) + data)
    gst("filesrc", "location=" + ppm, "!", "pnmdec", "!", "videoconvert", "!",
        "jpegenc", "quality=80", "!", "filesink", "location=" + os.path.join(HERE, "photo.jpg"))
    os.remove(ppm)


def recording():
    """A spoken French sentence, as MP3."""
    tmp = os.path.join(HERE, "voix.wav")
    subprocess.run(["espeak-ng", "-v", "fr", "-s", "140", "-w", tmp,
                    "Bravo ! Tu as trouvé l'enregistrement caché. La sortie n'est plus très loin."],
                   check=True)
    gst("filesrc", "location=" + tmp, "!", "wavparse", "!", "audioconvert", "!",
        "audioresample", "!", "audio/x-raw,rate=22050,channels=1", "!",
        "lamemp3enc", "bitrate=32", "!", "filesink",
        "location=" + os.path.join(HERE, "enregistrement.mp3"))
    os.remove(tmp)


def video():
    """Four seconds of a bouncing ball, Motion-JPEG in AVI."""
    gst("videotestsrc", "num-buffers=60", "pattern=ball", "!",
        "video/x-raw,width=160,height=120,framerate=15/1", "!", "videoconvert", "!",
        "jpegenc", "quality=50", "!", "avimux", "!",
        "filesink", "location=" + os.path.join(HERE, "video.avi"))


def main():
    write_bmp("Briques.bmp", 64, 64, bricks)
    write_bmp("sol.bmp", 64, 64, floor)
    write_bmp("plafond.bmp", 64, 64, ceiling)
    sounds()
    photo()
    recording()
    video()
    for name, lv in (("monde_1.mzx", first_level()), ("monde_2.mzx", second_level())):
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(lv.bytes())


if __name__ == "__main__":
    main()
