#!/usr/bin/env python3
"""Writes tests/data/street/terrain.svg, the expected raster of the terrain layer's ridge scene.

An implementation of the terrain layer's raster rules of its own, for one scene, in the standard
library only: the colour stops, the contour bands, the slope shading under the default light and
the ridge heights of the scene's test database (tests/toolkit/layout/street/terrain/
TerrainSceneTest.cpp). Single precision is emulated where the rules ask for it. Every raster
pixel becomes a 1 x 1 rect at whole-pixel positions; pixels without data are left out.
tools/expected-images.sh then rasterises the SVG with rsvg-convert. Run it after changing the
scene, look at the image and commit the script, the SVG and the PNG together.
"""
import math
import os
import struct

WIDTH, HEIGHT = 80, 40
# The layer's keys of the scene.
STOPS = "0 0 90 0, 2000000 150 200 60, 4000000 255 255 255"
CONTOUR_DISTANCE, CONTOUR_WEIGHT = 500000.0, 0.25
EARTH_RADIUS = 6500000.0


def f32(v):
    """The value narrowed to single precision."""
    return struct.unpack("f", struct.pack("f", v))[0]


# Ridge database of the scene: the map point rounded to whole units; no data west of x = 3;
# the height code rises 1.5 per unit towards the crest at x = 40 and by 1 every 2 units north;
# slopes of 15 degrees up to the crest and -15 after it in x, 10 degrees in y; 0.5 m per code.
def height_code(x, y):
    if x < 3:
        return -32768
    return max(0, 60 - 3 * abs(x - 40) // 2) + y // 2


def slope_degrees(x, y):
    return (15 if x < 40 else -15 if x > 40 else 0), 10


def tangent(degrees):
    return 0.0 if degrees < -89 or degrees > 89 else math.tan(degrees * (math.pi / 180.0))


def parse_stops(text):
    tokens = [t for t in text.replace(":", " ").replace(",", " ").replace("\n", " ").split(" ") if t]
    stops = []
    for k in range(len(tokens) // 4):
        group = tokens[4 * k: 4 * k + 4]
        colour = []
        for tok in group[1:]:
            # Without a "." the scale is 0..255 (times 1/255 in double precision), with one a fraction.
            v = float(tok) * (1.0 / 255.0) if "." not in tok else float(tok)
            colour.append(f32(min(1.0, max(0.0, f32(v)))))
        stops.append((f32(float(group[0])), colour))
    return stops


def gradient(stops, e):
    """Linear between the stops around e; the first or last stop's colour outside them."""
    for i, (elevation, colour) in enumerate(stops):
        if elevation > e:
            break
    else:
        return list(stops[-1][1])
    if i == 0:
        return list(stops[0][1])
    (ea, ca), (eb, cb) = stops[i - 1], stops[i]
    t = f32(f32(e - ea) / f32(eb - ea))
    return [f32(f32(b * t) + f32(a * f32(1.0 - t))) for a, b in zip(ca, cb)]


def contour(colour, e):
    """Greyed by the weight, then the band's ramp added, unclamped."""
    w = f32(CONTOUR_WEIGHT + 0.0)
    grey = [f32(f32(c * f32(1.0 - w)) + f32(w * 0.5)) for c in colour]
    d = f32(e / f32(CONTOUR_DISTANCE))
    fraction = f32(d - math.floor(d))
    s = f32(f32(fraction - 0.5) * f32(CONTOUR_WEIGHT))
    return [f32(c + s) for c in grey]


def byte(component):
    return int(f32(component * 255.0))


def table_colour(stops, code):
    if code == -32768:
        return None
    e = f32(code * 0.5 * (EARTH_RADIUS * math.pi * (1.0 / 180.0)))
    return [byte(c) for c in contour(gradient(stops, e), e)]


def shading(sx, sy):
    """1 + 255 v for the cosine v between the normal (-sx, -sy, 1) and the light (1, 1, 1) / sqrt 3."""
    length = math.sqrt((1.0 + 1.0) + 1.0)
    lx = ly = lz = 1.0 * (1.0 / length)
    v = (ly * -sy + lx * -sx + lz) / math.sqrt(sy * sy + sx * sx + 1)
    return 1 + int(255 * min(1.0, max(0.0, v)))


def main():
    stops = parse_stops(STOPS)
    rects = []
    for i in range(HEIGHT):
        for j in range(WIDTH):
            # Screen (j, i) is map (j, 40 - i) in the scene's view.
            x, y = j, HEIGHT - i
            colour = table_colour(stops, height_code(x, y))
            if colour is None:
                continue
            ax, ay = slope_degrees(x, y)
            k = shading(tangent(ax), tangent(ay))
            r, g, b = (c * k // 256 for c in colour)
            rects.append('<rect x="%d" y="%d" width="1" height="1" fill="#%02x%02x%02x"/>' % (j, i, r, g, b))
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "street", "terrain.svg")
    with open(out, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" shape-rendering="crispEdges">\n'
                % (WIDTH, HEIGHT))
        f.write("<!-- Written by tools/terrain_ridge_scene.py: the terrain layer's ridge raster, one rect per pixel. -->\n")
        f.write("\n".join(rects))
        f.write("\n</svg>\n")


if __name__ == "__main__":
    main()
