#!/usr/bin/env python3
"""Draws the disc menu's artwork and its application icon, and packs them for the build.

Standard library only. Run from anywhere:  python3 assets/draw_art.py [--preview DIR]

Writes, next to this script:
  background.bmp, msp430.bmp, stellaris.bmp   24-bit pictures (for looking at and for the tests)
  background.rle, msp430.rle, stellaris.rle   the same pictures packed, linked into the program
  app.ico                                     the icon: ten uncompressed images
and, in ../resources/icons/, the icon's images and group directory as raw resources.
Previews (PNG) go to --preview DIR (default: preview/ next to this script).

Packed picture layout ("RL24"), read by forms/picture.cpp:
  4 bytes  "RL24"
  2 bytes  width, little-endian
  2 bytes  height, little-endian
  codes    until width * height pixels are given, rows top to bottom, left to right; a code
           may run on from one row into the next:
             c < 0x80   run: the next 3 bytes (blue, green, red) repeat c + 1 times
             c >= 0x80  literal: c - 0x7F pixels follow, 3 bytes (blue, green, red) each
"""

import argparse
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


# ---------------------------------------------------------------- canvas and rasteriser

class Canvas:
    """RGBA canvas, colours 0..255 as floats, alpha 0..1, straight (not premultiplied)."""

    def __init__(self, w, h, bg=(255, 255, 255, 1.0)):
        self.w, self.h = w, h
        n = w * h
        self.r = [float(bg[0])] * n
        self.g = [float(bg[1])] * n
        self.b = [float(bg[2])] * n
        self.a = [float(bg[3])] * n

    def blend(self, x, y, col, cov):
        if cov <= 0.0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        sa = cov * (col[3] if len(col) > 3 else 1.0)
        if sa > 1.0:
            sa = 1.0
        i = y * self.w + x
        da = self.a[i]
        oa = sa + da * (1.0 - sa)
        if oa <= 0.0:
            return
        k = da * (1.0 - sa)
        self.r[i] = (col[0] * sa + self.r[i] * k) / oa
        self.g[i] = (col[1] * sa + self.g[i] * k) / oa
        self.b[i] = (col[2] * sa + self.b[i] * k) / oa
        self.a[i] = oa

    def fill(self, contours, color, nsub=5):
        """Fills polygons (even-odd), anti-aliased: nsub sample rows per pixel row, exact
        horizontal coverage. color is (r,g,b[,a]) or a function (x, y) -> (r,g,b[,a])."""
        edges = []
        for pts in contours:
            for i in range(len(pts)):
                x0, y0 = pts[i]
                x1, y1 = pts[(i + 1) % len(pts)]
                if y0 != y1:
                    edges.append((x0, y0, x1, y1))
        if not edges:
            return
        ys = [p[1] for c in contours for p in c]
        xs = [p[0] for c in contours for p in c]
        bx0 = max(0, int(math.floor(min(xs))))
        bx1 = min(self.w, int(math.ceil(max(xs))) + 1)
        by0 = max(0, int(math.floor(min(ys))))
        by1 = min(self.h, int(math.ceil(max(ys))) + 1)
        wsub = 1.0 / nsub
        for py in range(by0, by1):
            acc = {}
            for s in range(nsub):
                sy = py + (s + 0.5) * wsub
                hits = []
                for (x0, y0, x1, y1) in edges:
                    if (y0 <= sy < y1) or (y1 <= sy < y0):
                        hits.append(x0 + (sy - y0) * (x1 - x0) / (y1 - y0))
                hits.sort()
                for j in range(0, len(hits) - 1, 2):
                    xa = max(hits[j], bx0)
                    xb = min(hits[j + 1], bx1)
                    if xb <= xa:
                        continue
                    ia, ib = int(xa), int(xb)
                    if ia == ib:
                        acc[ia] = acc.get(ia, 0.0) + (xb - xa) * wsub
                        continue
                    acc[ia] = acc.get(ia, 0.0) + (ia + 1 - xa) * wsub
                    for i in range(ia + 1, ib):
                        acc[i] = acc.get(i, 0.0) + wsub
                    if xb > ib:
                        acc[ib] = acc.get(ib, 0.0) + (xb - ib) * wsub
            for px, cov in acc.items():
                if cov > 1e-3:
                    col = color(px, py) if callable(color) else color
                    self.blend(px, py, col, min(cov, 1.0))

    def rows(self, x0, y0, x1, y1, color_of_row):
        """Fills whole pixels, one colour per row: gradients that pack well."""
        for y in range(max(0, y0), min(self.h, y1)):
            col = color_of_row(y)
            for x in range(max(0, x0), min(self.w, x1)):
                self.blend(x, y, col, 1.0)

    def text(self, x, y, s, col, scale=1):
        for ch in s:
            if ch == ' ':
                x += 3 * scale
                continue
            rows, c0, c1 = glyph(ch)
            for gy, row in enumerate(rows):
                for gx in range(c0, c1 + 1):
                    if row[gx] == '#':
                        for sy in range(scale):
                            for sx in range(scale):
                                self.blend(x + (gx - c0) * scale + sx, y + gy * scale + sy, col, 1.0)
            x += (c1 - c0 + 2) * scale
        return x

    def rgb_rows(self):
        """Rows top-down of (r, g, b) byte triples, over white where not opaque."""
        out = []
        for y in range(self.h):
            row = []
            for x in range(self.w):
                i = y * self.w + x
                a = self.a[i]
                row.append(tuple(int(round(c * a + 255.0 * (1.0 - a)))
                                 for c in (self.r[i], self.g[i], self.b[i])))
            out.append(row)
        return out

    def rgba(self, x, y):
        i = y * self.w + x
        return (int(round(self.r[i])), int(round(self.g[i])), int(round(self.b[i])),
                int(round(self.a[i] * 255.0)))


def text_width(s, scale=1):
    w = 0
    for ch in s:
        if ch == ' ':
            w += 3 * scale
        else:
            _, c0, c1 = glyph(ch)
            w += (c1 - c0 + 2) * scale
    return w - scale


# ---------------------------------------------------------------- shapes (point lists)

def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def rrect(x0, y0, x1, y1, r, seg=6):
    pts = []
    for cx, cy, a0 in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        for k in range(seg + 1):
            a = math.radians(a0 + 90.0 * k / seg)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ellipse(cx, cy, rx, ry, n=None):
    n = n or max(16, int(max(rx, ry) * 4))
    return [(cx + rx * math.cos(2 * math.pi * k / n), cy + ry * math.sin(2 * math.pi * k / n)) for k in range(n)]


def circle(cx, cy, r, n=None):
    return ellipse(cx, cy, r, r, n)


def arc_band(cx, cy, r0, r1, a0, a1, n=48):
    """Annular sector between radii r0 < r1 from angle a0 to a1 (degrees, y down)."""
    outer = [(cx + r1 * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
              cy + r1 * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]
    inner = [(cx + r0 * math.cos(math.radians(a1 - (a1 - a0) * k / n)),
              cy + r0 * math.sin(math.radians(a1 - (a1 - a0) * k / n))) for k in range(n + 1)]
    return outer + inner


def ease(t):
    t = min(1.0, max(0.0, t))
    return (1.0 - math.cos(math.pi * t)) / 2.0


def mix(c0, c1, t):
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


# ---------------------------------------------------------------- 5 x 7 font

FONT = {
    'M': ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    'S': [".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."],
    'P': ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    'L': ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    'F': ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'I': [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    'U': ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'B': ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    '0': [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    '1': ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    '2': [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    '3': [".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."],
    '4': ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    'a': [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    'c': [".....", ".....", ".###.", "#....", "#....", "#...#", ".###."],
    'd': ["....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####"],
    'e': [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    'h': ["#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    'i': ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    'l': [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    'n': [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    'r': [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    's': [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    't': [".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##."],
    'u': [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    '.': [".....", ".....", ".....", ".....", ".....", ".##..", ".##.."],
}


def glyph(ch):
    rows = FONT[ch]
    used = [x for x in range(5) if any(r[x] == '#' for r in rows)]
    return rows, min(used), max(used)


# ---------------------------------------------------------------- colours

WHITE = (255, 255, 255)
RED = (200, 20, 38)
RED_DARK = (150, 10, 26)
RED_LIGHT = (236, 112, 104)
PINK = (250, 222, 218)
GREY_TEXT = (70, 74, 82)

PCB = (196, 28, 36)
PCB_EDGE = (160, 16, 24)
SILK = (250, 250, 250)
BLACK = (28, 28, 30)
CHIP = (40, 40, 44)
CHIP_MARK = (120, 120, 126)
LEAD = (200, 200, 204)
GOLD = (214, 178, 90)
SILVER = (206, 208, 212)
SILVER_DARK = (150, 152, 158)
PAD = (222, 196, 140)
SHADOW = (0, 0, 0, 0.10)


# ---------------------------------------------------------------- background

def draw_background():
    W, H = 550, 344
    cv = Canvas(W, H)

    # Footer: a quiet grey band under the buttons, with a fine red rule.
    cv.rows(0, 329, W, H, lambda y: mix((244, 244, 246), (228, 229, 232), (y - 329) / 15.0))
    cv.rows(0, 328, W, 329, lambda y: RED_LIGHT)

    # The swoosh: a red sail in the top right corner that sweeps down into a band along
    # the right edge; a thin pale ribbon runs beside it and fades out below.
    def edge(y):  # left edge of the red sail
        return 398.0 + 124.0 * ease(y / 250.0)

    steps = 120
    sail = [(W + 1, -1), (edge(-1), -1)]
    sail += [(edge(H * k / steps), H * k / steps) for k in range(steps + 1)]
    sail += [(edge(H + 1), H + 1), (W + 1, H + 1)]
    cv.fill([sail], lambda x, y: mix(RED, RED_DARK, y / float(H)))

    def ribbon(gap, width0, length):
        left, right = [], []
        for k in range(steps + 1):
            y = length * k / steps
            w = width0 * (1.0 - ease(y / length))
            right.append((edge(y) - gap, y))
            left.append((edge(y) - gap - w, y))
        return [(right[0][0], -1)] + right + left[::-1] + [(left[0][0], -1)]

    cv.fill([ribbon(6.0, 9.0, 300.0)], RED_LIGHT)
    cv.fill([ribbon(20.0, 4.0, 200.0)], PINK)

    # Brand mark on the sail: bold slanted "ZYR" and three waves beneath it.
    draw_zyr(cv, 448, 22, 26, WHITE)
    for k, r in enumerate((10, 17, 24)):
        cv.fill([arc_band(462, 92, r - 2.2, r, -150, -30)], (255, 255, 255, 0.85 - 0.22 * k))
    cv.fill([circle(462, 92, 3.2)], WHITE)
    return cv


def draw_zyr(cv, x, y, h, col):
    """Bold geometric letters, slanted by one fifth; h is the cap height."""
    t = h * 0.24          # stroke
    w = h * 0.80          # letter width
    gap = h * 0.22
    sl = 0.20

    def slant(pts):
        return [(px + (y + h - py) * sl, py) for px, py in pts]

    def put(*contours):
        cv.fill([slant(c) for c in contours], col, nsub=8)

    # Z
    put([(x, y), (x + w, y), (x + w, y + t), (x + t * 1.2, y + h - t), (x + w, y + h - t),
         (x + w, y + h), (x, y + h), (x, y + h - t), (x + w - t * 1.2, y + t), (x, y + t)])
    x += w + gap
    # Y
    m = x + w / 2.0
    put([(x, y), (x + t * 1.15, y), (m, y + h * 0.42), (x + w - t * 1.15, y), (x + w, y),
         (m + t / 2.0, y + h * 0.56), (m + t / 2.0, y + h), (m - t / 2.0, y + h), (m - t / 2.0, y + h * 0.56)])
    x += w + gap
    # R: stem, bowl (a ring cut in half, closed by straight strokes) and leg
    bowl_h = h * 0.58
    r_out = bowl_h / 2.0
    cx = x + w - r_out
    cy = y + r_out
    bowl = [(x, y), (cx, y)]
    bowl += [(cx + r_out * math.cos(math.radians(a)), cy + r_out * math.sin(math.radians(a))) for a in range(-90, 91, 10)]
    bowl += [(x + t, y + bowl_h), (x + t, y + h), (x, y + h)]
    hole = [(x + t, y + t), (cx, y + t)]
    r_in = r_out - t
    hole += [(cx + r_in * math.cos(math.radians(a)), cy + r_in * math.sin(math.radians(a))) for a in range(-90, 91, 10)]
    hole += [(x + t, y + bowl_h - t)]
    put(bowl, hole)
    put([(cx - t * 0.6, y + bowl_h - t * 0.5), (cx + t * 0.6, y + bowl_h - t * 0.5), (x + w + t * 0.1, y + h),
         (x + w - t * 1.3, y + h)])


# ---------------------------------------------------------------- boards

def board_base(cv, x0, y0, x1, y1):
    for k, grow in enumerate((3.0, 2.0, 1.0)):
        cv.fill([rrect(x0 + 2 - grow, y0 + 3 - grow, x1 + 2 + grow, y1 + 3 + grow, 7 + grow)], (0, 0, 0, 0.07))
    cv.fill([rrect(x0, y0, x1, y1, 7)], PCB_EDGE)
    cv.fill([rrect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 6)], PCB)
    for hx, hy in ((x0 + 6, y0 + 6), (x1 - 6, y0 + 6), (x0 + 6, y1 - 6), (x1 - 6, y1 - 6)):
        cv.fill([circle(hx, hy, 3.4)], PAD)
        cv.fill([circle(hx, hy, 2.0)], WHITE)


def header(cv, x, y, pins, cols=1, pitch=6.5):
    """Pin header seen from above: black plastic with square gold pins, vertical."""
    w = pitch * cols
    cv.fill([rect(x, y, x + w, y + pitch * pins)], BLACK)
    for c in range(cols):
        for k in range(pins):
            px = x + c * pitch + pitch / 2.0
            py = y + k * pitch + pitch / 2.0
            cv.fill([rect(px - 1.5, py - 1.5, px + 1.5, py + 1.5)], GOLD)
    for k in range(1, pins):
        cv.fill([rect(x, y + k * pitch - 0.25, x + w, y + k * pitch + 0.25)], (60, 60, 64))


def qfp(cv, cx, cy, body, leads_per_side, lead_len=2.5, rot_mark=True):
    h = body / 2.0
    pitch = body / (leads_per_side + 1)
    for k in range(leads_per_side):
        o = -h + pitch * (k + 1)
        cv.fill([rect(cx + o - pitch * 0.3, cy - h - lead_len, cx + o + pitch * 0.3, cy - h)], LEAD)
        cv.fill([rect(cx + o - pitch * 0.3, cy + h, cx + o + pitch * 0.3, cy + h + lead_len)], LEAD)
        cv.fill([rect(cx - h - lead_len, cy + o - pitch * 0.3, cx - h, cy + o + pitch * 0.3)], LEAD)
        cv.fill([rect(cx + h, cy + o - pitch * 0.3, cx + h + lead_len, cy + o + pitch * 0.3)], LEAD)
    cv.fill([rect(cx - h, cy - h, cx + h, cy + h)], CHIP)
    if rot_mark:
        cv.fill([circle(cx - h + 3, cy - h + 3, 1.2)], CHIP_MARK)


def push_button(cv, cx, cy, size=13):
    h = size / 2.0
    cv.fill([rect(cx - h - 1.5, cy - h + 2, cx - h, cy - h + 4)], LEAD)
    cv.fill([rect(cx + h, cy - h + 2, cx + h + 1.5, cy - h + 4)], LEAD)
    cv.fill([rect(cx - h - 1.5, cy + h - 4, cx - h, cy + h - 2)], LEAD)
    cv.fill([rect(cx + h, cy + h - 4, cx + h + 1.5, cy + h - 2)], LEAD)
    cv.fill([rrect(cx - h, cy - h, cx + h, cy + h, 1.5)], SILVER)
    cv.fill([circle(cx, cy, h * 0.62)], BLACK)
    cv.fill([circle(cx - 0.8, cy - 0.8, h * 0.25)], (70, 70, 74))


def smd(cv, cx, cy, w, h, body=(40, 40, 40)):
    """A small two-terminal part: resistor or capacitor, tinned ends."""
    cv.fill([rect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)], LEAD)
    if w >= h:
        cv.fill([rect(cx - w / 2 + 1, cy - h / 2, cx + w / 2 - 1, cy + h / 2)], body)
    else:
        cv.fill([rect(cx - w / 2, cy - h / 2 + 1, cx + w / 2, cy + h / 2 - 1)], body)


def led(cv, cx, cy, colour):
    cv.fill([rect(cx - 2, cy - 3, cx + 2, cy + 3)], (236, 236, 230))
    cv.fill([rect(cx - 1.2, cy - 1.6, cx + 1.2, cy + 1.6)], colour)


def usb(cv, cx, top, w, depth):
    cv.fill([rect(cx - w / 2, top, cx + w / 2, top + depth)], SILVER)
    cv.fill([rect(cx - w / 2, top, cx + w / 2, top + 1.2)], SILVER_DARK)
    cv.fill([rect(cx - w / 2 + 2, top + depth - 2, cx + w / 2 - 2, top + depth)], SILVER_DARK)
    for sx in (-w / 2 - 1.5, w / 2 - 0.5):
        cv.fill([rect(cx + sx, top + depth - 5, cx + sx + 2, top + depth - 1)], SILVER_DARK)


def silk_line(cv, x0, y0, x1, y1, dashed=False):
    if dashed:
        n = int(max(abs(x1 - x0), abs(y1 - y0)) // 4)
        for k in range(n):
            a, b = k / n, (k + 0.5) / n
            cv.fill([rect(x0 + (x1 - x0) * a, y0 + (y1 - y0) * a, x0 + (x1 - x0) * b + 0.8, y0 + (y1 - y0) * b + 0.8)], SILK)
    else:
        cv.fill([rect(x0, y0, x1 + 0.8, y1 + 0.8)], SILK)


def draw_msp430():
    cv = Canvas(150, 199)
    x0, y0, x1, y1 = 9, 14, 139, 189
    usb(cv, 74, 5, 26, 19)
    board_base(cv, x0, y0, x1, y1)
    usb(cv, 74, 5, 26, 19)

    # Emulator section: its controller, a USB bridge, a few small parts.
    qfp(cv, 50, 46, 20, 8)
    qfp(cv, 97, 45, 13, 5, lead_len=2.0)
    for k in range(4):
        smd(cv, 24, 30 + k * 7, 6, 3)
        smd(cv, 124, 30 + k * 7, 6, 3, body=(178, 140, 80))
    smd(cv, 75, 36, 3, 6, body=(178, 140, 80))
    smd(cv, 75, 52, 3, 6)
    led(cv, 118, 60, (60, 200, 70))
    # The jumper row between emulator and target, and the dashed boundary.
    silk_line(cv, x0 + 4, 67, x1 - 4, 67, dashed=True)
    for k in range(5):
        jx = 46 + k * 12
        cv.fill([rect(jx, 71, jx + 9, 78)], BLACK)
        cv.fill([rect(jx + 1.5, 72.5, jx + 7.5, 76.5)], (30, 90, 170) if k % 2 == 0 else (50, 50, 54))

    # Target: the 20-pin socket with its chip, pin headers along both sides.
    sx0, sy0 = 61, 88
    cv.fill([rect(sx0, sy0, sx0 + 27, sy0 + 70)], (36, 36, 40))
    for k in range(10):
        py = sy0 + 4 + k * 6.6
        cv.fill([rect(sx0 + 1.5, py, sx0 + 5.5, py + 3)], LEAD)
        cv.fill([rect(sx0 + 21.5, py, sx0 + 25.5, py + 3)], LEAD)
    cv.fill([rect(sx0 + 6.5, sy0 + 2, sx0 + 20.5, sy0 + 68)], CHIP)
    cv.fill([arc_band(sx0 + 13.5, sy0 + 2, 0.1, 2.6, 0, 180, 12)], (70, 70, 74))
    header(cv, 16, 88, 10)
    header(cv, 126.5, 88, 10)
    silk_line(cv, 14, 86, 14, 155)
    silk_line(cv, 135, 86, 135, 155)
    # Crystal pads, the LEDs and a few parts around the target.
    cv.fill([rrect(95, 100, 113, 107, 3.5)], SILVER)
    cv.fill([rrect(96.5, 101.5, 111.5, 105.5, 2)], (180, 182, 188))
    for k in range(3):
        smd(cv, 43, 96 + k * 9, 6, 3)
    smd(cv, 104, 120, 6, 3, body=(178, 140, 80))
    led(cv, 37, 136, (230, 40, 40))
    led(cv, 45, 136, (40, 200, 60))

    # Silkscreen name and the two push buttons.
    name = "MSP430 LaunchPad"
    cv.text(74 - text_width(name) // 2, 163, name, SILK)
    push_button(cv, 29, 177)
    push_button(cv, 119, 177)
    return cv


def draw_stellaris():
    cv = Canvas(150, 197)
    x0, y0, x1, y1 = 9, 14, 139, 187
    board_base(cv, x0, y0, x1, y1)
    usb(cv, 36, 8, 16, 13)
    usb(cv, 112, 8, 16, 13)

    # Power switch, reset button and the debug interface controller.
    cv.fill([rect(60, 20, 80, 28)], BLACK)
    cv.fill([rect(62, 21.5, 69, 26.5)], SILVER)
    push_button(cv, 124, 36, 11)
    qfp(cv, 40, 48, 17, 7)
    for k in range(3):
        smd(cv, 72, 40 + k * 7, 6, 3, body=(178, 140, 80))
    smd(cv, 96, 44, 6, 3)
    smd(cv, 96, 51, 6, 3)
    led(cv, 20, 35, (60, 200, 70))
    silk_line(cv, x0 + 4, 66, x1 - 4, 66, dashed=True)

    # Two double rows of headers along the long sides.
    header(cv, 13.5, 73, 10, cols=2)
    header(cv, 122.5, 73, 10, cols=2)

    # The target controller: a square flat pack in the middle, its crystal and RGB LED.
    qfp(cv, 74, 106, 30, 12, lead_len=3.0)
    cv.text(66, 103, "LM4F", CHIP_MARK)
    cv.fill([rrect(66, 131, 82, 138, 3.5)], SILVER)
    cv.fill([rrect(67.5, 132.5, 80.5, 136.5, 2)], (180, 182, 188))
    for k in range(3):
        smd(cv, 48, 88 + k * 9, 3, 6)
        smd(cv, 100, 88 + k * 9, 3, 6, body=(178, 140, 80))
    cv.fill([rect(92, 132, 101, 141)], (240, 240, 236))
    cv.fill([circle(96.5, 136.5, 3.0)], (255, 255, 255))
    cv.fill([circle(96.5, 136.5, 1.6)], (90, 140, 255))

    name = "Stellaris LaunchPad"
    cv.text(74 - text_width(name) // 2, 149, name, SILK)
    push_button(cv, 28, 171)
    push_button(cv, 120, 171)
    return cv


# ---------------------------------------------------------------- icon

def draw_icon(n):
    """The application icon at n x n pixels: a disc with a small red board and waves."""
    cv = Canvas(n, n, bg=(0, 0, 0, 0.0))
    s = n / 128.0
    big = n >= 32

    cx, cy, r = 58 * s, 60 * s, 52 * s
    if big:
        cv.fill([circle(cx + 2 * s, cy + 3 * s, r + 1.5 * s)], (0, 0, 0, 0.22))

    def disc(x, y):
        a = math.atan2(y + 0.5 - cy, x + 0.5 - cx)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r
        base = 206 + 30 * math.cos(2 * a - 0.8)
        hue = [0.5 + 0.5 * math.cos(3 * a + ph) for ph in (0.0, 2.1, 4.2)]
        k = 0.18 * d
        return tuple(max(0, min(255, base * (1 - k) + 255 * h * k)) for h in hue)

    cv.fill([circle(cx, cy, r, 160)], (120, 124, 132))
    cv.fill([circle(cx, cy, r - max(1.0, 2 * s), 160)], disc)
    cv.fill([circle(cx, cy, 17 * s, 80)], (228, 230, 234))
    cv.fill([circle(cx, cy, 16 * s, 80), circle(cx, cy, 7 * s, 48)], (190, 194, 200))
    hole = circle(cx, cy, 6.5 * s, 48)
    cut = Canvas(n, n, bg=(0, 0, 0, 0.0))
    cut.fill([hole], (0, 0, 0, 1.0))
    for i in range(n * n):
        cv.a[i] *= (1.0 - cut.a[i])

    # The board, tilted a little, in the lower right.
    bx, by, bw, bh = 70 * s, 62 * s, 50 * s, 60 * s
    ang = math.radians(-8)

    def rot(pts):
        ox, oy = bx + bw / 2, by + bh / 2
        return [(ox + (px - ox) * math.cos(ang) - (py - oy) * math.sin(ang),
                 oy + (px - ox) * math.sin(ang) + (py - oy) * math.cos(ang)) for px, py in pts]

    if big:
        cv.fill([rot(rrect(bx + 2 * s, by + 3 * s, bx + bw + 2 * s, by + bh + 3 * s, 5 * s))], (0, 0, 0, 0.28))
    cv.fill([rot(rrect(bx, by, bx + bw, by + bh, 5 * s))], PCB_EDGE)
    cv.fill([rot(rrect(bx + s, by + s, bx + bw - s, by + bh - s, 4 * s))], PCB)
    cv.fill([rot(rect(bx + 17 * s, by + 22 * s, bx + 33 * s, by + 38 * s))], BLACK)
    if big:
        for k in range(6):
            py = by + 10 * s + k * 8 * s
            cv.fill([rot(rect(bx + 4 * s, py, bx + 9 * s, py + 5 * s))], GOLD)
            cv.fill([rot(rect(bx + bw - 9 * s, py, bx + bw - 4 * s, py + 5 * s))], GOLD)
        cv.fill([rot(rect(bx + 19 * s, by - 3 * s, bx + 31 * s, by + 6 * s))], SILVER)
    # Waves from the board's corner.
    if n >= 48:
        wx, wy = 104 * s, 50 * s
        for k, rr in enumerate((12, 21, 30)):
            cv.fill([arc_band(wx, wy, (rr - 4) * s, rr * s, -80, 0, 32)], RED)
    return cv


def median_cut(colours, count):
    """colours: {(r,g,b): weight}. Returns up to count palette colours."""
    boxes = [list(colours.items())]
    while len(boxes) < count:
        best, best_i, best_ch = -1, -1, 0
        for i, box in enumerate(boxes):
            if len(box) < 2:
                continue
            for ch in range(3):
                vals = [c[ch] for c, _ in box]
                rng = max(vals) - min(vals)
                if rng > best:
                    best, best_i, best_ch = rng, i, ch
        if best <= 0:
            break
        box = sorted(boxes.pop(best_i), key=lambda cw: cw[0][best_ch])
        total = sum(w for _, w in box)
        acc, cut = 0, 1
        for j, (_, w) in enumerate(box):
            acc += w
            if acc * 2 >= total:
                cut = min(max(j + 1, 1), len(box) - 1)
                break
        boxes += [box[:cut], box[cut:]]
    pal = []
    for box in boxes:
        tw = sum(w for _, w in box)
        pal.append(tuple(int(round(sum(c[ch] * w for c, w in box) / tw)) for ch in range(3)))
    return pal


def icon_image(cv, bpp):
    n = cv.w
    mask_stride = ((n + 31) // 32) * 4
    mask = bytearray(mask_stride * n)
    px = [[cv.rgba(x, y) for x in range(n)] for y in range(n)]
    for y in range(n):
        for x in range(n):
            if px[y][x][3] < 128:
                row = n - 1 - y
                mask[row * mask_stride + x // 8] |= 0x80 >> (x % 8)

    def header(colour_bytes):
        return struct.pack('<IiiHHIIiiII', 40, n, 2 * n, 1, bpp, 0, colour_bytes + len(mask), 0, 0, 0, 0)

    if bpp == 32:
        xor = bytearray()
        for y in reversed(range(n)):
            for x in range(n):
                r, g, b, a = px[y][x]
                xor += bytes((b, g, r, a) if a else (0, 0, 0, 0))
        return header(len(xor)) + bytes(xor) + bytes(mask)
    weights = {}
    for y in range(n):
        for x in range(n):
            if px[y][x][3] >= 128:
                c = px[y][x][:3]
                weights[c] = weights.get(c, 0) + 1
    pal = [(0, 0, 0)] + median_cut(weights, 255)
    pal += [(0, 0, 0)] * (256 - len(pal))
    cache = {}

    def index(c):
        if c not in cache:
            cache[c] = min(range(1, 256), key=lambda i: sum((a - b) ** 2 for a, b in zip(pal[i], c)))
        return cache[c]

    stride = (n + 3) // 4 * 4
    xor = bytearray()
    for y in reversed(range(n)):
        row = bytearray(index(px[y][x][:3]) if px[y][x][3] >= 128 else 0 for x in range(n))
        xor += row + bytes(stride - n)
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in pal)
    return header(len(xor)) + table + bytes(xor) + bytes(mask)


ICON_SIZES = (128, 64, 48, 32, 16)


def make_ico():
    drawn = {n: draw_icon(n) for n in ICON_SIZES}
    images = [(n, 8, icon_image(drawn[n], 8)) for n in ICON_SIZES]
    images += [(n, 32, icon_image(drawn[n], 32)) for n in ICON_SIZES]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for n, bpp, data in images:
        out += struct.pack('<BBBBHHII', n % 256, n % 256, 0, 0, 1, bpp, len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    return out, drawn


def write_icon_resources(ico, folder, first_id=30001):
    """The icon file's images as RT_ICON resources and its directory as RT_GROUP_ICON."""
    _, kind, count = struct.unpack_from('<HHH', ico, 0)
    assert kind == 1
    group = struct.pack('<HHH', 0, 1, count)
    os.makedirs(folder, exist_ok=True)
    for k in range(count):
        w, h, colours, res, planes, bpp, size, offset = struct.unpack_from('<BBBBHHII', ico, 6 + 16 * k)
        with open(os.path.join(folder, '%d.bin' % (first_id + k)), 'wb') as f:
            f.write(ico[offset:offset + size])
        group += struct.pack('<BBBBHHIH', w, h, colours, res, planes, bpp, size, first_id + k)
    with open(os.path.join(folder, 'group.bin'), 'wb') as f:
        f.write(group)


# ---------------------------------------------------------------- files

def bmp24(rows):
    h, w = len(rows), len(rows[0])
    stride = (w * 3 + 3) // 4 * 4
    data = bytearray()
    for row in reversed(rows):
        for r, g, b in row:
            data += bytes((b, g, r))
        data += bytes(stride - w * 3)
    head = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return head + info + bytes(data)


def pack(rows):
    """Packs rows of (r, g, b) in the RL24 layout described at the top."""
    h, w = len(rows), len(rows[0])
    px = [p for row in rows for p in row]
    out = bytearray(b'RL24' + struct.pack('<HH', w, h))
    lit = []

    def flush():
        while lit:
            chunk = lit[:128]
            del lit[:128]
            out.append(0x7F + len(chunk))
            for r, g, b in chunk:
                out.extend((b, g, r))

    i = 0
    while i < len(px):
        j = i + 1
        while j < len(px) and j - i < 128 and px[j] == px[i]:
            j += 1
        if j - i >= 2:
            flush()
            r, g, b = px[i]
            out.extend((j - i - 1, b, g, r))
            i = j
        else:
            lit.append(px[i])
            i += 1
    flush()
    return bytes(out)


def unpack(data):
    """The reference reader: used here to check every packed picture before it is written."""
    assert data[:4] == b'RL24'
    w, h = struct.unpack_from('<HH', data, 4)
    px, i = [], 8
    while len(px) < w * h:
        c = data[i]
        i += 1
        if c < 0x80:
            b, g, r = data[i:i + 3]
            px += [(r, g, b)] * (c + 1)
            i += 3
        else:
            for _ in range(c - 0x7F):
                b, g, r = data[i:i + 3]
                px.append((r, g, b))
                i += 3
    assert len(px) == w * h and i == len(data)
    return [px[y * w:(y + 1) * w] for y in range(h)]


def png(width, height, rgba_rows):
    raw = b''.join(b'\x00' + bytes(v for p in row for v in p) for row in rgba_rows)

    def chunk(tag, body):
        return struct.pack('>I', len(body)) + tag + body + struct.pack('>I', zlib.crc32(tag + body) & 0xFFFFFFFF)

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def icon_sheet(drawn):
    """All icon sizes side by side, on white and on dark grey, magnified twice."""
    W = sum(ICON_SIZES) * 2 + 12 * len(ICON_SIZES) + 12
    H = 128 * 2 * 2 + 36
    rows = [[(255, 255, 255, 255)] * W for _ in range(H)]
    for half in range(2):
        bg = (255, 255, 255) if half == 0 else (48, 52, 60)
        top = 12 + half * (256 + 12)
        for y in range(top - 6, top + 256 + 6):
            rows[y] = [bg + (255,)] * W
        x = 12
        for n in ICON_SIZES:
            cv = drawn[n]
            for y in range(n * 2):
                for xx in range(n * 2):
                    r, g, b, a = cv.rgba(xx // 2, y // 2)
                    t = a / 255.0
                    rows[top + y][x + xx] = tuple(int(round(c * t + k * (1 - t))) for c, k in zip((r, g, b), bg)) + (255,)
            x += n * 2 + 12
    return W, H, rows


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--preview', default=os.path.join(HERE, 'preview'))
    ap.add_argument('--fixture', action='store_true', help='print a small packed fixture as C bytes and stop')
    args = ap.parse_args()

    if args.fixture:
        rows = [[(255, 255, 255)] * 5, [(255, 255, 255), (10, 20, 30), (40, 50, 60), (40, 50, 60), (0, 0, 255)]]
        data = pack(rows)
        assert unpack(data) == rows
        print(', '.join('0x%02X' % b for b in data))
        return

    os.makedirs(args.preview, exist_ok=True)
    total = 0
    for name, draw in (('background', draw_background), ('msp430', draw_msp430), ('stellaris', draw_stellaris)):
        rows = draw().rgb_rows()
        data = pack(rows)
        assert unpack(data) == rows
        write(os.path.join(HERE, name + '.bmp'), bmp24(rows))
        write(os.path.join(HERE, name + '.rle'), data)
        write(os.path.join(args.preview, name + '.png'),
              png(len(rows[0]), len(rows), [[p + (255,) for p in row] for row in rows]))
        total += len(data)
        print('%-10s %4d x %3d  packed %7d bytes' % (name, len(rows[0]), len(rows), len(data)))
    print('pictures packed together: %d bytes' % total)

    ico, drawn = make_ico()
    write(os.path.join(HERE, 'app.ico'), ico)
    write_icon_resources(ico, os.path.join(ROOT, 'resources', 'icons'))
    W, H, rows = icon_sheet(drawn)
    write(os.path.join(args.preview, 'icon.png'), png(W, H, rows))
    print('app.ico %d bytes' % len(ico))


if __name__ == '__main__':
    main()
