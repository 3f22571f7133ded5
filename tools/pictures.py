"""The clip art of the self-test, as filled polygons.

Each picture is drawn in its own design units (y runs down) and is later
scaled so that its points span the picture's box. A shape is a list of
rings (one ring, or an outline and its holes), a fill colour and whether
it has a black outline. Shapes are listed back to front.
"""

import math


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def ellipse(cx, cy, rx, ry, start=0, end=360, steps=None):
    """Points on an elliptic arc; angles in degrees, 90 points down."""
    if steps is None:
        steps = max(8, round(abs(end - start) / 360 * 48))
    closed = abs(end - start) >= 360
    count = steps if closed else steps + 1
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(count)]


def circle(cx, cy, r, **kwargs):
    return ellipse(cx, cy, r, r, **kwargs)


def pie(cx, cy, rx, ry, start, end):
    return [(cx, cy)] + ellipse(cx, cy, rx, ry, start, end)


def arc_band(cx, cy, rx, ry, width, start, end):
    """A curved stroke, e.g. a smile or an eyebrow."""
    outer = ellipse(cx, cy, rx + width / 2, ry + width / 2, start, end)
    inner = ellipse(cx, cy, rx - width / 2, ry - width / 2, start, end)
    return outer + inner[::-1]


def bar(x0, y0, x1, y1, width, width_end=None):
    """A straight stroke from one point to another, optionally tapering."""
    if width_end is None:
        width_end = width
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length, (x1 - x0) / length
    a, b = width / 2, width_end / 2
    return [(x0 + nx * a, y0 + ny * a), (x1 + nx * b, y1 + ny * b),
            (x1 - nx * b, y1 - ny * b), (x0 - nx * a, y0 - ny * a)]


def rounded(x0, y0, x1, y1, r):
    return (ellipse(x1 - r, y0 + r, r, r, 270, 360, 6) + ellipse(x1 - r, y1 - r, r, r, 0, 90, 6)
            + ellipse(x0 + r, y1 - r, r, r, 90, 180, 6) + ellipse(x0 + r, y0 + r, r, r, 180, 270, 6))


def rotate(points, degrees, cx, cy):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def mirror(points, axis_x):
    return [(2 * axis_x - x, y) for x, y in reversed(points)]


def shade(colour, factor):
    """Darker below 1, lighter above 1."""
    if factor <= 1:
        return tuple(round(c * factor) for c in colour)
    return tuple(round(c + (255 - c) * (factor - 1)) for c in colour)


class Drawing:
    def __init__(self):
        self.shapes = []

    def fill(self, points, colour, outline=True):
        self.shapes.append(([points], colour, outline))

    def flat(self, points, colour):
        """A shading patch without an outline."""
        self.fill(points, colour, outline=False)

    def with_holes(self, rings, colour, outline=True):
        self.shapes.append((rings, colour, outline))


BLACK = (24, 24, 24)
WHITE = (255, 255, 255)
SKIN = (250, 204, 164)
SKIN_SHADE = (222, 164, 122)
CHEEK = (240, 140, 120)
MOUTH = (190, 40, 40)
EYE = (40, 40, 60)


# --- a man in a brown suit typing at a computer ----------------------------

SUIT = (132, 82, 40)
HAIR = (70, 42, 22)
DESK = (186, 136, 84)
BEIGE = (226, 218, 196)
SCREEN = (36, 84, 168)


def man_at_computer():
    d = Drawing()
    # floor shadow and desk with its drawers
    d.flat(ellipse(150, 272, 146, 8), (200, 200, 210))
    d.fill(rect(176, 150, 186, 272), shade(DESK, 0.7))
    d.fill(rect(236, 158, 292, 272), shade(DESK, 0.85))
    for y in (170, 204, 238):
        d.fill(rect(242, y, 286, y + 28), DESK)
        d.fill(rect(258, y + 11, 270, y + 16), shade(DESK, 0.5))
    d.fill([(150, 146), (294, 146), (294, 160), (150, 160)], DESK)
    d.flat(rect(151, 147, 293, 150), shade(DESK, 1.3))
    # monitor, turned towards the man
    d.fill(rect(214, 126, 262, 146), shade(BEIGE, 0.8))
    d.fill([(252, 34), (288, 46), (286, 120), (252, 128)], shade(BEIGE, 0.75))
    d.fill([(188, 40), (252, 34), (252, 128), (188, 124)], BEIGE)
    d.fill([(196, 48), (244, 44), (244, 116), (196, 114)], SCREEN)
    d.flat([(198, 50), (242, 46), (242, 58), (198, 62)], shade(SCREEN, 1.3))
    for y in (72, 82, 92, 102):
        d.flat([(202, y), (236, y - 2), (236, y + 2), (202, y + 4)], shade(SCREEN, 1.6))
    # keyboard
    d.fill([(150, 136), (210, 136), (216, 146), (146, 146)], (90, 90, 96))
    for row in range(2):
        for key in range(7):
            x = 154 + key * 8 + row * 2
            d.flat(rect(x, 138 + row * 4, x + 6, 141 + row * 4), (190, 190, 196))
    # chair
    d.fill(rounded(22, 96, 44, 196, 8), (70, 70, 92))
    d.fill(rect(64, 196, 76, 248), (60, 60, 70))
    d.fill([(22, 246), (118, 246), (118, 256), (22, 256)], (60, 60, 70))
    for x in (28, 70, 112):
        d.fill(circle(x, 262, 7), BLACK)
    d.fill(rounded(30, 184, 124, 200, 6), (70, 70, 92))
    # legs: thigh, shin and shoe
    d.fill([(62, 168), (150, 164), (158, 194), (66, 200)], shade(SUIT, 0.85))
    d.fill([(134, 170), (160, 172), (160, 258), (140, 258)], shade(SUIT, 0.85))
    d.fill([(134, 256), (164, 254), (184, 262), (184, 272), (132, 272)], BLACK)
    d.flat([(150, 257), (168, 257), (178, 262), (160, 262)], (90, 90, 90))
    # back arm, torso with shirt and tie
    d.fill(bar(104, 106, 118, 150, 20), shade(SUIT, 0.7))
    d.fill([(58, 94), (100, 88), (122, 106), (124, 150), (116, 188), (56, 190),
            (48, 140), (50, 110)], SUIT)
    d.flat([(60, 100), (74, 96), (70, 184), (58, 184), (54, 140)], shade(SUIT, 0.8))
    d.fill([(98, 88), (114, 96), (106, 124)], WHITE)
    d.fill([(104, 96), (110, 98), (110, 120), (106, 126), (102, 118)], (180, 30, 30))
    d.fill([(100, 88), (108, 124), (96, 108)], shade(SUIT, 1.15))
    # neck and head
    d.fill(rect(82, 76, 98, 94), SKIN_SHADE)
    d.fill(ellipse(92, 56, 24, 28), SKIN)
    d.fill([(114, 52), (124, 64), (114, 68)], SKIN)
    d.flat(ellipse(104, 50, 3, 3.5), EYE)
    d.flat(bar(98, 44, 110, 43, 2.5), HAIR)
    d.fill(arc_band(106, 66, 7, 5, 2, 30, 150), MOUTH, outline=False)
    d.fill(ellipse(84, 40, 26, 18, 150, 380) + [(66, 66), (70, 48)], HAIR)
    d.fill(ellipse(78, 58, 6, 8), SKIN_SHADE)
    # front arm typing
    d.fill(bar(88, 100, 112, 154, 24), shade(SUIT, 1.1))
    d.fill(bar(108, 154, 160, 136, 20, 16), shade(SUIT, 1.1))
    d.fill(bar(156, 136, 164, 133, 14), WHITE)
    d.fill(ellipse(172, 134, 12, 6), SKIN)
    d.flat(rect(176, 136, 186, 138), SKIN_SHADE)
    return d.shapes


# --- an open book, an arrow down into a smiling head ----------------------

def right_mark():
    d = Drawing()
    # book: cover, two pages, lines of text
    d.fill([(0, 26), (86, 34), (172, 26), (172, 90), (86, 98), (0, 90)], (180, 30, 40))
    d.fill([(6, 20), (40, 10), (86, 24), (86, 88), (40, 74), (6, 82)], WHITE)
    d.fill([(86, 24), (132, 10), (166, 20), (166, 82), (132, 74), (86, 88)], (244, 244, 236))
    for i in range(5):
        y = 26 + i * 10
        d.flat(bar(14, y + 2, 78, y + 10, 2.5), (100, 110, 160))
        d.flat(bar(94, y + 10, 158, y + 2, 2.5), (100, 110, 160))
    d.flat(bar(86, 24, 86, 88, 3), (160, 160, 150))
    # arrow
    green = (40, 170, 60)
    d.fill([(74, 104), (98, 104), (98, 140), (124, 140), (86, 180), (48, 140), (74, 140)], green)
    d.flat([(76, 106), (84, 106), (84, 144), (60, 144), (56, 142), (76, 142)], shade(green, 1.4))
    # head: hair, ears, face, eyes, cheeks and a wide smile
    d.fill(circle(36, 232, 12), SKIN_SHADE)
    d.fill(circle(136, 232, 12), SKIN_SHADE)
    d.fill(ellipse(86, 232, 50, 52), SKIN)
    d.fill(ellipse(86, 214, 54, 38, 180, 360) + [(120, 200), (100, 192), (70, 200), (50, 196)],
           (120, 70, 30))
    d.flat(ellipse(66, 224, 6, 8), EYE)
    d.flat(ellipse(106, 224, 6, 8), EYE)
    d.flat(circle(68, 221, 2), WHITE)
    d.flat(circle(108, 221, 2), WHITE)
    d.flat(ellipse(56, 246, 9, 6), CHEEK)
    d.flat(ellipse(116, 246, 9, 6), CHEEK)
    d.fill(ellipse(86, 240, 28, 22, 0, 180), MOUTH)
    d.flat(ellipse(86, 246, 20, 6, 20, 160), WHITE)
    return d.shapes


# --- a worried face on two legs, on an orange square -----------------------

def wrong_mark():
    d = Drawing()
    d.fill(rect(0, 0, 145, 139), (255, 150, 40))
    # legs and shoes
    d.fill(bar(62, 96, 58, 124, 6), BLACK)
    d.fill(bar(84, 96, 88, 124, 6), BLACK)
    d.fill(ellipse(50, 126, 12, 6), BLACK)
    d.fill(ellipse(96, 126, 12, 6), BLACK)
    # face
    yellow = (255, 228, 80)
    d.fill(circle(72, 58, 42), yellow)
    d.flat(ellipse(62, 44, 22, 16), shade(yellow, 1.4))
    d.fill(ellipse(58, 56, 9, 11), WHITE)
    d.fill(ellipse(86, 56, 9, 11), WHITE)
    d.flat(circle(60, 52, 4.5), EYE)
    d.flat(circle(88, 52, 4.5), EYE)
    d.flat(bar(46, 40, 64, 32, 4), BLACK)   # eyebrows, raised in the middle
    d.flat(bar(80, 32, 98, 40, 4), BLACK)
    d.fill(arc_band(72, 90, 16, 12, 4, 215, 325), BLACK, outline=False)  # frown
    # drop of sweat
    blue = (90, 170, 250)
    d.fill([(118, 18)] + circle(120, 34, 8, start=-60, end=240)[1:-1], blue)
    d.flat(ellipse(117, 34, 2, 4), WHITE)
    return d.shapes


# --- a teacher pointing with a stick at a green board ----------------------

def teacher():
    d = Drawing()
    # board on its legs
    wood = (150, 96, 48)
    d.fill(bar(130, 160, 118, 246, 8), shade(wood, 0.8))
    d.fill(bar(264, 160, 276, 246, 8), shade(wood, 0.8))
    d.fill(rect(104, 4, 288, 172), wood)
    d.fill(rect(112, 12, 280, 164), (34, 110, 70))
    d.flat([(114, 14), (278, 14), (278, 24), (114, 40)], (50, 130, 86))
    chalk = (230, 240, 230)
    for i, h in enumerate((40, 70, 54, 96, 80)):
        x = 198 + i * 14
        d.flat(rect(x, 150 - h, x + 8, 150), chalk)
    d.flat(bar(192, 152, 272, 152, 2.5), chalk)
    d.flat(bar(192, 152, 192, 46, 2.5), chalk)
    d.flat(bar(130, 60, 176, 60, 3), chalk)
    d.flat(bar(130, 76, 168, 76, 3), chalk)
    d.flat(bar(130, 92, 172, 92, 3), chalk)
    d.flat(bar(130, 108, 160, 108, 3), chalk)
    d.fill(rect(100, 166, 292, 174), shade(wood, 0.7))
    # teacher: legs, shoes, dress, arms, head
    d.fill(rect(40, 176, 50, 236), SKIN_SHADE)
    d.fill(rect(58, 176, 68, 236), SKIN_SHADE)
    d.fill([(30, 236), (52, 234), (52, 246), (28, 246)], BLACK)
    d.fill([(56, 234), (78, 236), (80, 246), (56, 246)], BLACK)
    dress = (40, 80, 170)
    d.fill(bar(28, 98, 18, 160, 14, 12), shade(dress, 0.8))
    d.fill(circle(16, 164, 6), SKIN)
    d.fill([(36, 84), (74, 84), (82, 130), (92, 184), (18, 184), (28, 130)], dress)
    d.flat([(40, 88), (48, 88), (40, 180), (24, 180), (32, 130)], shade(dress, 1.25))
    d.fill([(46, 84), (64, 84), (55, 100)], WHITE)
    d.fill(rect(50, 72, 60, 86), SKIN_SHADE)
    d.fill(bar(70, 92, 98, 64, 14, 12), dress)
    d.fill(bar(96, 66, 200, 34, 3.5, 2.5), (120, 70, 30))  # the pointer
    d.fill(circle(100, 62, 7), SKIN)
    d.fill(ellipse(56, 52, 18, 22), SKIN)
    d.fill([(70, 48), (80, 56), (70, 60)], SKIN)
    hair = (110, 70, 40)
    d.fill(ellipse(52, 40, 20, 14, 160, 380) + [(40, 66), (36, 48)], hair)
    d.fill(circle(36, 30, 9), hair)
    d.flat(ellipse(64, 50, 2.5, 3), EYE)
    d.with_holes([ellipse(64, 50, 7, 6), ellipse(64, 50, 5, 4)], BLACK, outline=False)
    d.fill(bar(56, 48, 58, 48, 2), BLACK, outline=False)
    d.fill(arc_band(64, 62, 6, 4, 2, 20, 160), MOUTH, outline=False)
    return d.shapes


# --- an alarm clock -------------------------------------------------------

def alarm_clock():
    d = Drawing()
    red = (210, 36, 40)
    metal = (200, 200, 206)
    # feet, bells with their hammer, handle
    d.fill(bar(100, 270, 72, 322, 20, 16), shade(red, 0.7))
    d.fill(bar(208, 270, 236, 322, 20, 16), shade(red, 0.7))
    d.fill(bar(154, 40, 154, 70, 8), metal)
    d.fill(circle(154, 34, 10), metal)
    for cx, tilt in ((70, -28), (238, 28)):
        dome = rotate(ellipse(cx, 68, 54, 50, 180, 360) + [(cx + 54, 72), (cx - 54, 72)],
                      tilt, cx, 80)
        d.fill(dome, metal)
        d.flat(rotate(ellipse(cx - 20, 46, 12, 20), tilt, cx, 80), shade(metal, 1.5))
        d.fill(rotate(rect(cx - 6, 70, cx + 6, 96), tilt, cx, 80), shade(metal, 0.7))
    # body and face
    d.fill(circle(154, 190, 124), red)
    d.flat(arc_band(154, 190, 112, 112, 14, 200, 290), shade(red, 1.35))
    d.fill(circle(154, 190, 100), shade(metal, 0.8))
    d.fill(circle(154, 190, 92), WHITE)
    for hour in range(12):
        long = hour % 3 == 0
        tick = rect(151 if long else 152, 104, 157 if long else 156, 122 if long else 114)
        d.flat(rotate(tick, hour * 30, 154, 190), BLACK)
    # hands at ten past ten, and the alarm hand
    d.flat(rotate(bar(154, 190, 154, 118, 4, 2), 70, 154, 190), red)
    d.fill(rotate(bar(154, 200, 154, 136, 10, 5), -60, 154, 190), BLACK, outline=False)
    d.fill(rotate(bar(154, 200, 154, 112, 7, 3), 60, 154, 190), BLACK, outline=False)
    d.fill(circle(154, 190, 8), red)
    return d.shapes


# --- a green racing car with the number 1 ---------------------------------

def racing_car():
    d = Drawing()
    green = (30, 150, 60)
    d.flat(ellipse(150, 172, 140, 9), (190, 190, 190))
    for y, length in ((60, 40), (80, 56), (100, 34)):
        d.flat(bar(0, y, length, y, 4), (150, 200, 160))
    # rear wing
    d.fill(rect(16, 40, 30, 112), shade(green, 0.6))
    d.fill([(10, 34), (66, 34), (66, 48), (10, 52)], green)
    # body, sidepod, cockpit, driver
    d.fill([(18, 132), (24, 100), (60, 92), (104, 88), (122, 72), (174, 74), (200, 90),
            (264, 104), (288, 118), (288, 132)], green)
    d.flat([(60, 96), (104, 92), (190, 96), (260, 110), (280, 120), (60, 120)], shade(green, 1.3))
    d.fill([(70, 118), (200, 112), (210, 132), (66, 134)], shade(green, 0.7))
    d.fill(circle(134, 62, 20), (250, 210, 40))
    d.fill([(134, 52), (154, 54), (154, 66), (136, 66)], (40, 50, 80))
    d.fill([(104, 76), (178, 76), (170, 86), (106, 86)], BLACK)
    # the number plate with a 1
    d.fill(circle(164, 104, 17), WHITE)
    d.fill([(158, 96), (166, 90), (171, 90), (171, 118), (165, 118), (165, 99), (159, 101)], BLACK,
           outline=False)
    # front wing and wheels
    d.fill([(244, 138), (288, 134), (288, 148), (240, 148)], shade(green, 0.6))
    for cx, cy, r in ((62, 132, 40), (232, 138, 34)):
        d.fill(circle(cx, cy, r), BLACK)
        d.fill(circle(cx, cy, r * 0.55), (150, 150, 160))
        d.flat(circle(cx - r * 0.12, cy - r * 0.12, r * 0.25), (210, 210, 220))
        d.fill(circle(cx, cy, r * 0.12), (80, 80, 90))
    return d.shapes


# --- a desktop computer with a globe on its screen ------------------------

def computer_globe():
    d = Drawing()
    case = (224, 216, 192)
    # system unit
    d.fill(rect(18, 180, 262, 224), case)
    d.flat(rect(20, 182, 260, 188), shade(case, 1.4))
    d.fill(rect(150, 198, 226, 206), shade(case, 0.6))
    d.fill(rect(150, 208, 226, 212), BLACK)
    d.fill(rect(34, 198, 48, 210), shade(case, 0.8))
    d.flat(rect(56, 202, 62, 206), (40, 200, 60))
    # stand and monitor
    d.fill([(112, 164), (168, 164), (176, 182), (104, 182)], shade(case, 0.8))
    d.fill(rounded(40, 0, 240, 170, 12), case)
    d.flat(rect(46, 4, 234, 10), shade(case, 1.4))
    d.fill(rect(56, 14, 224, 150), shade(case, 0.6))
    d.fill(rect(62, 20, 218, 144), (20, 30, 70))
    d.flat(rect(210, 156, 222, 162), (40, 200, 60))
    # globe: ocean, continents, light
    ocean = (40, 110, 220)
    land = (60, 170, 70)
    d.fill(circle(140, 82, 56), ocean)
    d.flat([(102, 46), (126, 36), (142, 44), (134, 60), (140, 76), (126, 88), (118, 112),
            (108, 100), (98, 76), (92, 62)], land)
    d.flat([(150, 40), (172, 44), (186, 58), (176, 66), (180, 84), (168, 94), (154, 84),
            (148, 64)], land)
    d.flat([(160, 104), (178, 100), (182, 116), (166, 124)], land)
    for lat in (-30, 0, 30):
        y = 82 + 56 * math.sin(math.radians(lat))
        half = 56 * math.cos(math.radians(lat))
        d.flat(arc_band(140, y - half * 0.2, half, half * 0.2, 1.5, 20, 160), (170, 200, 250))
    d.flat(arc_band(140, 82, 26, 56, 1.5, -90, 90), (170, 200, 250))
    d.flat(arc_band(140, 82, 26, 56, 1.5, 90, 270), (170, 200, 250))
    d.flat(arc_band(140, 82, 48, 48, 5, 200, 250), shade(ocean, 1.5))
    # keyboard
    d.fill([(16, 230), (264, 230), (280, 257), (0, 257)], shade(case, 0.9))
    for row in range(3):
        y = 234 + row * 7
        for key in range(18):
            x = 18 - row * 5 + key * 13.6 + row * 0.6 * key
            d.flat(rect(x, y, x + 10, y + 5), WHITE)
    return d.shapes


# file name: (width in twips, height in twips, drawing)
PICTURES = {
    "man_at_computer.wmf": (2943, 2794, man_at_computer),
    "right_mark.wmf": (1732, 2843, right_mark),
    "wrong_mark.wmf": (1447, 1394, wrong_mark),
    "teacher.wmf": (2881, 2465, teacher),
    "alarm_clock.wmf": (3075, 3270, alarm_clock),
    "racing_car.wmf": (2883, 1810, racing_car),
    "computer_globe.wmf": (2798, 2568, computer_globe),
}
