#!/usr/bin/env python3
"""Writes the pictures, cursors and sounds of both programs into assets/.

Every asset is described here in readable form: the metafiles as lists of
filled polygons, the cursors as pixel art, the sky and the strips as small
formulas, the bell as a sum of decaying partials, the beep as a plain tone.
The output is committed; running this again gives byte-identical files.

    python3 tools/make_assets.py [output-folder]
"""

import math
import os
import struct
import sys

from pictures import PICTURES


# --- sky: 8-bit BMP, 640 x 480, 40 sky shades and 25 cloud shades ---------

SKY_WIDTH, SKY_HEIGHT = 640, 480
SKY_TOP, SKY_HORIZON = (88, 150, 228), (196, 226, 252)
CLOUD_LIT, CLOUD_SHADE = (255, 255, 255), (168, 184, 212)
SKY_SHADES, CLOUD_SHADES = 40, 25

# Each cloud: a flat base line and the puffs (centre x, centre y, radius)
# that make its body, back to front.
CLOUDS = [
    (150, [(40, 130, 34), (80, 110, 48), (130, 96, 56), (178, 112, 44), (214, 132, 30),
           (110, 136, 36), (160, 136, 34)]),
    (118, [(380, 96, 24), (414, 80, 34), (452, 70, 40), (494, 84, 32), (524, 100, 20),
           (440, 102, 26)]),
    (300, [(250, 276, 36), (296, 250, 50), (352, 234, 62), (410, 250, 50), (456, 274, 34),
           (320, 282, 34), (388, 284, 32)]),
    (410, [(40, 386, 30), (84, 368, 42), (128, 384, 32), (-4, 396, 24)]),
    (396, [(520, 370, 30), (560, 348, 44), (606, 360, 38), (640, 376, 30)]),
]


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def sky_index(x, y):
    """Sky gradient, ordered-dithered between its neighbouring shades."""
    level = y / (SKY_HEIGHT - 1) * (SKY_SHADES - 1)
    threshold = (BAYER4[y % 4][x % 4] + 0.5) / 16
    return min(SKY_SHADES - 1, int(level + threshold))


def cloud_shade(x, y, cx, cy, r, top, base):
    """Clouds are lit from above: white at the top, greyer towards the flat
    base, with a soft shadow along the lower edge of every puff."""
    height = (y - top) / (base - top)
    d = math.hypot(x - cx, y - cy) / r
    rim = max(0.0, (d - 0.7) / 0.3) * max(0.0, (y - cy) / r + 0.3)
    t = 0.75 * height ** 1.5 + 0.35 * rim
    return min(CLOUD_SHADES - 1, max(0, int(t * CLOUD_SHADES)))


def make_sky():
    palette = [mix(SKY_TOP, SKY_HORIZON, i / (SKY_SHADES - 1)) for i in range(SKY_SHADES)]
    palette += [mix(CLOUD_LIT, CLOUD_SHADE, i / (CLOUD_SHADES - 1)) for i in range(CLOUD_SHADES)]
    assert len(set(palette)) == SKY_SHADES + CLOUD_SHADES
    pixels = [[sky_index(x, y) for x in range(SKY_WIDTH)] for y in range(SKY_HEIGHT)]
    for base, puffs in CLOUDS:
        top = min(cy - r for _, cy, r in puffs)
        for cx, cy, r in puffs:
            for y in range(max(0, cy - r), min(SKY_HEIGHT, cy + r + 1, base)):
                for x in range(max(0, cx - r), min(SKY_WIDTH, cx + r + 1)):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                        pixels[y][x] = SKY_SHADES + cloud_shade(x, y, cx, cy, r, top, base)
    used = {index for row in pixels for index in row}
    assert used == set(range(len(palette))), f"{len(used)} colours in use"
    return bmp8(SKY_WIDTH, SKY_HEIGHT, palette, pixels)


def bmp8(width, height, palette, pixels):
    stride = (width + 3) & ~3
    offset = 14 + 40 + 4 * len(palette)
    image = b"".join(bytes(row) + bytes(stride - width) for row in reversed(pixels))
    header = b"BM" + struct.pack("<IHHI", offset + len(image), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(image),
                       3780, 3780, len(palette), 0)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + info + colours + image


# --- strips: GIF with an LZW encoder -------------------------------------

def lzw_encode(indices, min_code_size):
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    out, bit_buffer, bit_count = bytearray(), 0, 0

    def write(code, size):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += size
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def reset():
        return {}, end + 1, min_code_size + 1

    table, next_code, code_size = reset()
    write(clear, code_size)
    prefix = indices[0]
    for index in indices[1:]:
        if (prefix, index) in table:
            prefix = table[(prefix, index)]
            continue
        write(prefix, code_size)
        if next_code == 4096:
            write(clear, code_size)
            table, next_code, code_size = reset()
        else:
            table[(prefix, index)] = next_code
            if next_code == 1 << code_size and code_size < 12:
                code_size += 1
            next_code += 1
        prefix = index
    write(prefix, code_size)
    if next_code == 1 << code_size and code_size < 12:
        code_size += 1  # the reader widens here, after taking the last entry
    write(end, code_size)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def interlaced(rows):
    order = []
    for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)):
        order += range(start, len(rows), step)
    return [rows[y] for y in order]


def gif(version, width, height, palette, rows, interlace=False, transparent=None):
    assert len(palette) == 4 and len(rows) == height
    data = bytearray(b"GIF" + version + struct.pack("<HHBBB", width, height, 0xF1, 0, 0))
    data += b"".join(bytes(colour) for colour in palette)
    if transparent is not None:
        data += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, 0x01, 0, transparent, 0)
    data += struct.pack("<BHHHHB", 0x2C, 0, 0, width, height, 0x40 if interlace else 0)
    ordered = interlaced(rows) if interlace else rows
    code = lzw_encode([index for row in ordered for index in row], 2)
    data.append(2)
    for at in range(0, len(code), 255):
        block = code[at:at + 255]
        data += bytes((len(block),)) + block
    data += b"\x00\x3B"
    return bytes(data)


def rule_row(width, index, taper=0):
    """One row of a rule; its ends are cut back by `taper` pixels."""
    return [0] * taper + [index] * (width - 2 * taper) + [0] * taper


def make_strip_grey_green():
    palette = [(192, 192, 255), (86, 118, 98), (136, 164, 144), (196, 214, 200)]
    rows = [rule_row(536, 0), rule_row(536, 3, 2), rule_row(536, 2, 1),
            rule_row(536, 1, 1), rule_row(536, 2, 2)]
    return gif(b"89a", 536, 5, palette, rows, interlace=True, transparent=0)


def make_strip_grey():
    palette = [(96, 96, 96), (144, 144, 144), (192, 192, 192), (232, 232, 232)]
    rows = [[1] * 500, [0] * 500, [2] * 500, [3] * 500]
    return gif(b"87a", 500, 4, palette, rows)


# --- cursors: 32 x 32, 16 colours ----------------------------------------

# The sixteen colours of the standard palette.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
# Pixel art letters: "." transparent, K black outline, W white glove,
# g glove shadow, B blue cuff, b its shadow.
CURSOR_INKS = {"K": 0, "W": 15, "g": 7, "B": 12, "b": 4}

POINTING_HAND = """
...........KKK
..........KWWWK
..........KWWWK
..........KWWgK
..........KWWgK
..........KWWgK
..........KWWgK
..........KWWgKKK
..........KWWgKWWKKK
..........KWWgKWWKWWKKK
..........KWWgKWWKWWKWWK
..........KWWgKWWKWWKWWgK
......KKK.KWWgKWWKWWKWWgK
.....KWWWKKWWgKWgKWgKWWgK
.....KWWWgKWWWWWWWWWWWWgK
......KWWWKWWWWWWWWWWWWgK
......KWWWWWWWWWWWWWWWWgK
.......KWWWWWWWWWWWWWWWgK
.......KWWWWWWWWWWWWWWggK
........KWWWWWWWWWWWWWgK
........KWWWWWWWWWWWWggK
.........KWWWWWWWWWWWgK
.........KKKKKKKKKKKKKK
.........KBBBBBBBBBBBbK
.........KBBBBBBBBBBBbK
.........KBBBBBBBBBBBbK
.........KbbbbbbbbbbbbK
.........KKKKKKKKKKKKKK
"""

RING_HAND = """
.
.....KKKKK
....KWWWWWK
...KWWgggWWK.........KKK
..KWWK...KWWK...KKK.KWWgK
..KWK.....KWK..KWWgKKWWgK.KKK
.KWWK.....KWWK.KWWgKKWWgKKWWgK
.KWWK.....KWWK.KWWgKKWWgKKWWgK
.KWWK.....KWWK.KWWgKKWWgKKWWgK
.KWWK.....KWWK.KWWgKKWWgKKWWgK
..KWK.....KWWKKKWWgKKWWgKKWWgK
..KWWK...KWWWKWWWgKKWWgKKWWgK
...KWWKKKWWWWWWWWWWWWWWWWWWgK
....KWWWWWWWWWWWWWWWWWWWWWWgK
.....KKWWWWWWWWWWWWWWWWWWWWgK
.......KWWWWWWWWWWWWWWWWWWgK
........KWWWWWWWWWWWWWWWWggK
.........KWWWWWWWWWWWWWWWgK
..........KWWWWWWWWWWWWWggK
...........KWWWWWWWWWWWWgK
...........KKKKKKKKKKKKKKK
...........KBBBBBBBBBBBBbK
...........KBBBBBBBBBBBBbK
...........KBBBBBBBBBBBBbK
...........KbbbbbbbbbbbbbK
...........KKKKKKKKKKKKKKK
"""


def cursor(art, hot_x, hot_y):
    rows = art.strip("\n").split("\n")
    assert len(rows) <= 32 and all(len(row) <= 32 for row in rows)
    rows = [row.ljust(32, ".") for row in rows] + ["." * 32] * (32 - len(rows))
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # stored bottom-up
        inks = [CURSOR_INKS.get(letter, 0) for letter in row]
        xor += bytes(inks[x] << 4 | inks[x + 1] for x in range(0, 32, 2))
        bits = "".join("1" if letter == "." else "0" for letter in row)
        mask += int(bits, 2).to_bytes(4, "big")
    info = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(xor) + len(mask), 0, 0, 0, 0)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in VGA)
    image = info + colours + xor + mask
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 16, 0, hot_x, hot_y, len(image), 6 + 16)
    return header + entry + image


# --- the bell and the beep: PCM WAVE ----------------------------------------

def wave_file(rate, channels, frames, data, fact=False):
    """A RIFF WAVE file of 16-bit PCM: "fmt ", then "fact" if asked, then "data"."""
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * 2 * channels, 2 * channels, 16)
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt
    if fact:
        chunks += b"fact" + struct.pack("<II", 4, frames)
    chunks += b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


RATE, FRAMES, PEAK_STEPS = 22050, 18286, 90  # 90 steps of 256 make the peak 23040
FADE_SECONDS = 0.05
# Partials: frequency in Hz, starting amplitude, time in seconds to fall to 1/e.
# The frequencies lie on whole 50 Hz steps, so that a spectrum taken on any
# such grid ranks them as they are: the two lowest strongest, the rest weaker.
BELL_PARTIALS = [(1300, 1.00, 0.80), (1600, 0.85, 0.70), (3400, 0.34, 0.36),
                 (4200, 0.28, 0.30), (6800, 0.14, 0.20)]


def bell_samples():
    fade_frames = round(FADE_SECONDS * RATE)
    signal = []
    for n in range(FRAMES):
        t = n / RATE
        value = sum(a * math.exp(-t / tau) * math.cos(2 * math.pi * f * t)
                    for f, a, tau in BELL_PARTIALS)
        left = FRAMES - 1 - n
        if left < fade_frames:
            value *= left / fade_frames
        signal.append(value)
    peak = max(abs(value) for value in signal)
    return [256 * round(value / peak * PEAK_STEPS) for value in signal]


def make_bell():
    samples = bell_samples()
    data = b"".join(struct.pack("<hh", s, s) for s in samples)
    wave = wave_file(RATE, 2, FRAMES, data, fact=True)
    assert len(wave) == 73200
    return wave


# The beep: a plain 880 Hz tone of 0.2 s, mono, well under full scale so that
# it mixes with the bell without clipping. It rises in 2 ms, so that it is
# heard at once without a click, and falls away over its last 30 ms.
BEEP_RATE, BEEP_FRAMES, BEEP_HERTZ, BEEP_PEAK = 22050, 4410, 880, 12000
BEEP_RISE_SECONDS, BEEP_FALL_SECONDS = 0.002, 0.03


def beep_samples():
    rise = round(BEEP_RISE_SECONDS * BEEP_RATE)
    fall = round(BEEP_FALL_SECONDS * BEEP_RATE)
    samples = []
    for n in range(BEEP_FRAMES):
        envelope = min(1.0, n / rise, (BEEP_FRAMES - 1 - n) / fall)
        value = envelope * math.sin(2 * math.pi * BEEP_HERTZ * n / BEEP_RATE)
        samples.append(round(BEEP_PEAK * value))
    return samples


def make_beep():
    data = b"".join(struct.pack("<h", s) for s in beep_samples())
    return wave_file(BEEP_RATE, 1, BEEP_FRAMES, data)


# --- placeable metafiles ---------------------------------------------------

PLACEABLE_KEY = 0x9AC6CDD7
UNITS_PER_INCH = 1440
OUTLINE = 14  # outline pen width in twips


def record(function, *words, signed=()):
    params = b"".join(struct.pack("<h" if i in signed else "<H", w) for i, w in enumerate(words))
    return struct.pack("<IH", 3 + len(params) // 2, function) + params


def colorref(rgb):
    r, g, b = rgb
    return r | g << 8 | b << 16


class ObjectTable:
    """Follows the player's rule: a new object takes the lowest free slot."""

    def __init__(self):
        self.slots = []

    def create(self):
        for i, used in enumerate(self.slots):
            if not used:
                self.slots[i] = True
                return i
        self.slots.append(True)
        return len(self.slots) - 1

    def delete(self, i):
        self.slots[i] = False


def fit(shapes, width, height, margin):
    """Scales the drawing so that its points span the box inside the margin."""
    xs = [x for shape in shapes for ring in shape[0] for x, _ in ring]
    ys = [y for shape in shapes for ring in shape[0] for _, y in ring]
    x0, y0 = min(xs), min(ys)
    sx = (width - 2 * margin) / (max(xs) - x0)
    sy = (height - 2 * margin) / (max(ys) - y0)
    return [([[(round(margin + (x - x0) * sx), round(margin + (y - y0) * sy)) for x, y in ring]
              for ring in rings], fill, outlined) for rings, fill, outlined in shapes]


def metafile(width, height, shapes):
    shapes = fit(shapes, width, height, OUTLINE // 2)
    objects = ObjectTable()
    records = [record(0x020B, 0, 0), record(0x020C, height, width),
               record(0x0106, 1)]  # window origin, window extent, ALTERNATE filling
    pen_slot = brush_slot = None
    current_pen = current_fill = None

    def select(new_record, old_slot):
        slot = objects.create()
        records.append(new_record)
        records.append(record(0x012D, slot))
        if old_slot is not None:
            records.append(record(0x01F0, old_slot))
            objects.delete(old_slot)
        return slot

    for rings, fill, outlined in shapes:
        if outlined != current_pen:
            style = 0 if outlined else 5  # PS_SOLID or PS_NULL
            pen = struct.pack("<IHHHHI", 8, 0x02FA, style, OUTLINE, 0, 0)
            pen_slot = select(pen, pen_slot)
            current_pen = outlined
        if fill != current_fill:
            brush = struct.pack("<IHHIH", 7, 0x02FC, 0, colorref(fill), 0)
            brush_slot = select(brush, brush_slot)
            current_fill = fill
        points = [c for ring in rings for point in ring for c in point]
        if len(rings) == 1:
            records.append(record(0x0324, len(rings[0]), *points, signed=range(1, 1 + len(points))))
        else:
            counts = [len(ring) for ring in rings]
            first = 1 + len(counts)
            records.append(record(0x0538, len(rings), *counts, *points,
                                  signed=range(first, first + len(points))))
    records.append(record(0x01F0, pen_slot))
    records.append(record(0x01F0, brush_slot))
    records.append(record(0x0000))
    body = b"".join(records)
    largest = max(struct.unpack_from("<I", r)[0] for r in records)
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, 9 + len(body) // 2, len(objects.slots),
                         largest, 0)
    placeable = struct.pack("<IHhhhhHI", PLACEABLE_KEY, 0, 0, 0, width, height, UNITS_PER_INCH, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", placeable):
        checksum ^= word
    return placeable + struct.pack("<H", checksum) + header + body


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets")
    os.makedirs(folder, exist_ok=True)
    files = {
        "sky.bmp": make_sky(),
        "strip_grey_green.gif": make_strip_grey_green(),
        "strip_grey.gif": make_strip_grey(),
        "ring_hand.cur": cursor(RING_HAND, 7, 7),
        "pointing_hand.cur": cursor(POINTING_HAND, 12, 1),
        "bell.wav": make_bell(),
        "beep.wav": make_beep(),
    }
    for name, (width, height, draw) in PICTURES.items():
        files[name] = metafile(width, height, draw())
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
