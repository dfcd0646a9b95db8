#!/usr/bin/env python3
"""Writes the expected SVG of the street map's end-to-end frame from its feature table.

An independent renderer of the small scene: it reads the same feature table the frame test
writes into the map file and applies the drawing rules of the street map's layers and labels for
the theme of the test (its style values are repeated below), never running the library. Texts are
the raster engine's box glyphs. The scene is chosen so that every label is the first candidate of
its generator; the script refuses a table where that does not hold. The expected-image script
rasterises the SVG with rsvg-convert.

    tools/street_frame_scene.py tests/data/street/frame-smd.features > tests/data/street/frame-smd.svg
    tools/street_frame_scene.py --native tests/data/street/frame-native.features > tests/data/street/frame-native.svg
"""
import math
import sys

WIDTH, HEIGHT = 200, 150
# The view: output (0, 0, 200, 150) over the map centred at (100, 75), 200 units wide, no
# latitude adjustment: one pixel a unit, screen x = x - (100 - 100), screen y = 75 + 75 - y.
CX, CY, PPU = 100.0, 75.0, 1.0

# The native map: the table holds metres east and north of the map builder's anchor, which the
# builder turns into whole engine units (rounded half away from zero) and the loader into degrees.
ANCHOR_X, ANCHOR_Y = 0x80000000, 0xB0000000
UNITS_X_AT_EQUATOR, UNITS_Y = 107.28246975291002, 214.56493950582004
ENGINE_RANGE = 4294967295.0
# The native loader's type codes and the theme layer drawing each.
NATIVE_KINDS = {"3102280": "park", "31011050": "street", "9000001": "poi"}
# The native view: its centre 100 m east and 90 m north of the anchor, 200 m east across, in
# degrees, no latitude adjustment: one pixel a metre east and cos(latitude) pixels a metre north.
NATIVE_CENTRE = (100.0, 90.0)
NATIVE_WIDTH_METRES = 200.0


def half_away(v):
    return math.floor(v + 0.5) if v >= 0 else -math.floor(-v + 0.5)


def native_degrees(east, north):
    latitude = math.radians(ANCHOR_Y / ENGINE_RANGE * 180.0 - 90.0)
    units_x = UNITS_X_AT_EQUATOR / math.cos(latitude)
    x = ANCHOR_X + half_away(east * units_x)
    y = ANCHOR_Y + half_away(north * UNITS_Y)
    return (x / ENGINE_RANGE * 360.0 - 180.0, y / ENGINE_RANGE * 180.0 - 90.0)

BACKGROUND = "#f0f0f0"
PARK = {"fill": "#78c878", "border": "#006400", "border_width": 1.0}
LAKE = {"fill": "#6496e6", "border": "#2850a0", "border_width": 1.0}
STREET = {"width": 10.0, "border": "#404040", "border_width": 2.0, "fill": "#ffffff"}
ONEWAY = {"width": 8.0, "fill": "#f0d060", "arrow": "#000000", "arrow_width": 0.8, "arrow_length": 1.0,
          "arrow_dist": 4.0, "shaft_length": 1.0, "shaft_width": 0.25}
POI = {"fill": "#c80000", "size": 10.0}
NOTE = {"text": "Frame", "x": 5.0, "y": 73.0, "margin": 5.0, "fill": "#ffffc8", "border": "#000000",
        "colour": "#000000"}
# The raster engine's text metrics: ascent 10, descent 2, 7 px per character; a glyph is a 5 x 8
# box standing on the baseline.
ASCENT, DESCENT, ADVANCE = 10.0, 2.0, 7.0
# The labels: street names float along their streets, point names stand on signs east of the
# symbol boxes, 2 px from them (the theme's "positioning" of "2,0,east"); no halo, band or sign box
# is drawn, the text is black.
SIGN_GAP = 2.0
# The scale bar: the theme's longest bar of 100 px, the other keys at their defaults.
SCALE = {"width": 100.0, "height": 6.0, "indent": 10.0}


def nice(x):
    """The largest of 10^a, 2 x 10^b, 5 x 10^c not above x."""
    best = 0.0
    for m in (1.0, 2.0, 5.0):
        e = 0
        while m * 10.0 ** (e + 1) <= x:
            e += 1
        while m * 10.0 ** e > x:
            e -= 1
        best = max(best, m * 10.0 ** e)
    return best


def great_circle(a, b):
    lon1, lat1, lon2, lat2 = (math.radians(v) for v in (*a, *b))
    h = math.sin((lat2 - lat1) / 2) ** 2 + math.cos(lat1) * math.cos(lat2) * math.sin((lon2 - lon1) / 2) ** 2
    return 6371009.0 * 2 * math.atan2(math.sqrt(h), math.sqrt(1 - h))


def box_glyphs(text, x, baseline, colour):
    return ([f'<g fill="{colour}">'] + [f'  <rect x="{fmt(x + i * ADVANCE)}" y="{fmt(baseline - 8)}" width="5" height="8"/>'
                                       for i in range(len(text))] + ["</g>"])


def screen(p):
    return (WIDTH / 2 + (p[0] - CX) * PPU, HEIGHT / 2 - (p[1] - CY) * PPU)


def fmt(v):
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def points(ps):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in (screen(p) for p in ps))


def group(attributes, element, shapes):
    """One <g> of the given attributes around an element per point list."""
    return ([f"<g {attributes}>"] + [f'  <{element} points="{points(p)}"/>' for p in shapes] + ["</g>"])


def read_table(path):
    features = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            words = line.split()
            kind, area = words[0], False
            if kind.startswith("area:"):
                kind, area = kind[5:], True
            pts = [tuple(float(c) for c in w.split(",")) for w in words[1:] if not w.startswith("name=")]
            names = [w[5:] for w in words[1:] if w.startswith("name=")]
            features.append((kind, area, pts, names[-1] if names else ""))
    return features


def arrows(pts, style):
    """Arrow heads and shafts along a straight two-point line: the line is cut into pieces of
    T = shaft + head length, the first arrowDist / 3 dropped, then T on and arrowDist off; a
    piece no longer than T / 2 gets no arrow. The head's back lies at S / T of the piece (S the shaft length) with
    corners arrowWidth / 2 either side, its notch at 0.8 back + 0.2 tip and its tip at the
    piece's end; the shaft runs from the piece's start to the middle of back and tip."""
    w = style["width"]
    head, shaft = style["arrow_length"] * w, style["shaft_length"] * w
    total, dist = head + shaft, style["arrow_dist"] * w
    half = style["arrow_width"] * w / 2
    (x0, y0), (x1, y1) = pts
    length = ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    heads, shafts = [], []
    s = dist / 3
    while s < length:
        e = min(s + total, length)
        if e - s > total / 2:
            at = lambda d: (x0 + ux * d, y0 + uy * d)
            back, tip = s + shaft / (total) * (e - s), e
            bx, by = at(back)
            corner1 = (bx - uy * half, by + ux * half)
            corner2 = (bx + uy * half, by - ux * half)
            notch = at(0.8 * back + 0.2 * tip)
            heads.append([corner1, notch, corner2, at(tip)])
            shafts.append((at(s), at((back + tip) / 2)))
        s += total + dist
    return heads, shafts


def circle_cut(c, r, a, b):
    """The first crossing, in the order of the segment from a to b, with the circle of radius r
    around c."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    fx, fy = a[0] - c[0], a[1] - c[1]
    qa, qb, qc = dx * dx + dy * dy, 2 * (fx * dx + fy * dy), fx * fx + fy * fy - r * r
    root = math.sqrt(qb * qb - 4 * qa * qc)
    for t in sorted(((-qb - root) / (2 * qa), (-qb + root) / (2 * qa))):
        if 0.0 <= t <= 1.0:
            return (a[0] + t * dx, a[1] + t * dy)
    raise SystemExit("no crossing with the circle")


def float_label(pts, text):
    """A floating line label on one line part in screen pixels: each character's baseline origin,
    angle and collision box. The middle character m = n / 2 stands at half the part's length,
    turned to its segment; a direction whose x is below 0.05 is reversed so the text reads left
    to right (a vertical street reads downward). Characters m - 1 .. 0 are placed walking back
    along the line (forward when reversed), m + 1 .. n - 1 walking on from the middle: each
    centre is where the line leaves the circle of radius (width + previous width) / 2 around the
    previous centre, its direction the unit vector from the previous centre to the point past the
    crossing, negated on the backward walk. Each character's origin is half its width back along
    the direction and (ascent - descent) / 2 across it; its angle the arccosine table's entry at
    256 - trunc(-256 dx), 2 pi minus it when dy < 0; its box a square of side ascent about the
    centre. The scene's streets are long enough for their names and turn by less than 90 degrees."""
    lengths = [math.dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1)]
    half, before = sum(lengths) * 0.5, 0.0
    s = 0
    while before + lengths[s] < half:
        before += lengths[s]
        s += 1
    if not before < half < before + lengths[s]:
        raise SystemExit("the middle of a named street must lie inside a segment")
    a, b = pts[s], pts[s + 1]
    f = (half - before) / lengths[s]
    middle = (a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]))
    d = ((b[0] - a[0]) / lengths[s], (b[1] - a[1]) / lengths[s])
    reversed_ = d[0] < 0.05
    if reversed_:
        d = (-d[0], -d[1])
    glyphs, boxes = [None] * len(text), []

    def place(i, c, d):
        h, v = -0.5 * ADVANCE, (ASCENT - DESCENT) * 0.5
        index = min(512, max(0, 256 - int(-256.0 * d[0])))
        angle = math.acos((index - 256) / 256.0)
        if not d[1] >= 0.0:
            angle = 2 * math.pi - angle
        glyphs[i] = (c[0] + d[0] * h - d[1] * v, c[1] + d[1] * h + d[0] * v, angle)
        boxes.append((c[0] - ASCENT / 2, c[1] - ASCENT / 2, ASCENT, ASCENT))

    def walk(c, d, vertices, chars, backward):
        j = 0
        for ch in chars:
            previous, radius, old = c, ADVANCE, d
            while True:
                if j == len(vertices):
                    raise SystemExit(f"the street is too short for {text}")
                p = pts[vertices[j]]
                dist = math.dist(c, p)
                if dist > radius:
                    c, d = circle_cut(c, radius, previous, p), ((p[0] - c[0]) / dist, (p[1] - c[1]) / dist)
                    break
                previous = p
                j += 1
            if backward:
                d = (-d[0], -d[1])
            if old[0] * d[0] + old[1] * d[1] < 0.0:
                raise SystemExit(f"the street turns too sharply for {text}")
            place(ch, c, d)
        return d

    m = len(text) // 2
    place(m, middle, d)
    back, on = list(range(s, -1, -1)), list(range(s + 1, len(pts)))
    if reversed_:
        back, on = on, back
    d = walk(middle, d, back, range(m - 1, -1, -1), True)
    walk(middle, d, on, range(m + 1, len(text)), False)
    return glyphs, boxes


def sign_label(box, text):
    """A sign label east of a symbol box (x, y, W, H): the text w = 7 per character wide, the sign
    box w by ascent + descent about the anchor; the anchor (x + W + gap + w / 2, y + H / 2), moved
    into the view when the box sticks out (one pixel inside the edge), then snapped to the pixel
    centre (floor + 0.5); the text starts at (anchor x - w / 2, anchor y + (ascent + descent) / 2 -
    descent). Returns the text start and the sign box."""
    x, y, w_box, h_box = box
    w, h = len(text) * ADVANCE, ASCENT + DESCENT
    box_dx, box_dy = -w / 2, -h / 2
    px, py = x + w_box + SIGN_GAP + w + box_dx, y + h_box / 2
    if not (0 <= px <= WIDTH and 0 <= py <= HEIGHT):
        raise SystemExit(f"the anchor of {text} lies outside the view")
    if px + box_dx < 0:
        px = -box_dx + 1.0
    if py + box_dy < 0:
        py = -box_dy + 1.0
    if w + px + box_dx > WIDTH:
        px = WIDTH - box_dx - w - 1.0
    if h + py + box_dy > HEIGHT:
        py = HEIGHT - box_dy - h - 1.0
    px, py = math.floor(px) + 0.5, math.floor(py) + 0.5
    return (px - w / 2, py + h / 2 - DESCENT), (px + box_dx, py + box_dy, w, h)


def outer(boxes):
    return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[0] + b[2] for b in boxes),
            max(b[1] + b[3] for b in boxes))


def check_first_candidates(constraints, labels):
    """Every label must be the first candidate the matcher accepts: inside the view, its outer
    box meeting (touching counts) no symbol box and no other label's outer box."""
    for i, (name, (x0, y0, x1, y1)) in enumerate(labels):
        if x0 < 0 or y0 < 0 or x1 > WIDTH or y1 > HEIGHT:
            raise SystemExit(f"the label {name} leaves the view")
        for other, (u0, v0, u1, v1) in constraints + labels[:i]:
            if x0 <= u1 and y0 <= v1 and u0 <= x1 and v0 <= y1:
                raise SystemExit(f"the label {name} meets {other}")


def use_native(features):
    """The native table's features as the theme's kinds in degrees, and the view over them: the
    centre's degrees unrounded, the width the metres across in engine units, then degrees."""
    global CX, CY, PPU
    latitude = math.radians(ANCHOR_Y / ENGINE_RANGE * 180.0 - 90.0)
    units_x = UNITS_X_AT_EQUATOR / math.cos(latitude)
    CX = (ANCHOR_X + NATIVE_CENTRE[0] * units_x) / ENGINE_RANGE * 360.0 - 180.0
    CY = (ANCHOR_Y + NATIVE_CENTRE[1] * UNITS_Y) / ENGINE_RANGE * 180.0 - 90.0
    PPU = WIDTH / (NATIVE_WIDTH_METRES * units_x / ENGINE_RANGE * 360.0)
    return [(NATIVE_KINDS.get(k, k), a, [native_degrees(*p) for p in pts], n) for k, a, pts, n in features]


def main(path, native=False):
    features = read_table(path)
    if native:
        features = use_native(features)
    name = path.replace("\\", "/").split("/")[-1]
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}">',
           f"<!-- Written by tools/street_frame_scene.py from {name}; do not edit. -->",
           "<!-- The theme's background fills the frame. -->",
           f'<rect x="0" y="0" width="{WIDTH}" height="{HEIGHT}" fill="{BACKGROUND}"/>']
    parks = [p for k, a, p, n in features if k == "park"]
    out.append("<!-- Joined parks: every outline 2 x border + 0.5 wide first, then every fill over"
               " their inner halves, so common edges vanish; bevel joins. -->")
    out += group(f'fill="none" stroke="{PARK["border"]}" stroke-width="{fmt(2 * PARK["border_width"] + 0.5)}"'
                 ' stroke-linejoin="bevel"', "polygon", parks)
    out += group(f'fill="{PARK["fill"]}"', "polygon", parks)
    out.append("<!-- The lake, not joined: its fill, then its outline border wide in place. -->")
    for k, a, p, n in features:
        if k == "lake":
            out.append(f'<polygon points="{points(p)}" fill="{LAKE["fill"]}" stroke="{LAKE["border"]}"'
                       f' stroke-width="{fmt(LAKE["border_width"])}" stroke-linejoin="bevel"/>')
    streets = [p for k, a, p, n in features if k == "street"]
    out.append("<!-- Streets: all casings (width + 2 x border) before any fill, round caps. -->")
    for width, colour in ((STREET["width"] + 2 * STREET["border_width"], STREET["border"]),
                          (STREET["width"], STREET["fill"])):
        for p in streets:
            out.append(f'<polyline points="{points(p)}" fill="none" stroke="{colour}" stroke-width="{fmt(width)}"'
                       ' stroke-linecap="round" stroke-linejoin="round"/>')
    out.append("<!-- The one-way street: its fill with round caps, then its arrows. -->")
    for k, a, p, n in features:
        if k != "oneway":
            continue
        out.append(f'<polyline points="{points(p)}" fill="none" stroke="{ONEWAY["fill"]}"'
                   f' stroke-width="{fmt(ONEWAY["width"])}" stroke-linecap="round" stroke-linejoin="round"/>')
        heads, shafts = arrows(p, ONEWAY)
        out += group(f'fill="{ONEWAY["arrow"]}"', "polygon", heads)
        out += group(f'stroke="{ONEWAY["arrow"]}" stroke-width="{fmt(ONEWAY["shaft_width"] * ONEWAY["width"])}"',
                     "polyline", shafts)
    out.append("<!-- Points: a circle symbol of the given size (its diameter) centred on each. -->")
    symbols = []
    for k, a, p, n in features:
        if k == "poi":
            x, y = screen(p[0])
            out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(POI["size"] / 2)}" fill="{POI["fill"]}"/>')
            # The symbol's box: size by size about the point, one pixel wider and higher; inside
            # the view, so no border shift.
            box = (x - POI["size"] / 2, y - POI["size"] / 2, POI["size"] + 1, POI["size"] + 1)
            if box[0] < 0 or box[1] < 0 or box[0] + box[2] > WIDTH or box[1] + box[3] > HEIGHT:
                raise SystemExit("a symbol box leaves the view")
            symbols.append((box, n))
    out.append("<!-- Labels, after every layer: the symbol boxes are reserved first; then the point"
               " names (the label order puts the points first), then the street names, each the"
               " first candidate of its generator. -->")
    constraints = [(f"symbol {n}", outer([b])) for b, n in symbols]
    placed = []
    for box, n in symbols:
        if not n:
            continue
        (tx, ty), sign = sign_label(box, n)
        placed.append((n, outer([sign])))
        out.append(f"<!-- {n}: symbol box ({fmt(box[0])}, {fmt(box[1])}, {fmt(box[2])}, {fmt(box[3])}), sign box"
                   f" ({fmt(sign[0])}, {fmt(sign[1])}, {fmt(sign[2])}, {fmt(sign[3])}), text from ({fmt(tx)}, {fmt(ty)}). -->")
        out += box_glyphs(n, tx, ty, "#000000")
    for k, a, p, n in features:
        if k != "street" or not n:
            continue
        glyphs, boxes = float_label([screen(q) for q in p], n)
        placed.append((n, outer(boxes)))
        out.append(f"<!-- {n} along its street, each glyph turned about its baseline origin. -->")
        out.append('<g fill="#000000">')
        for x, y, angle in glyphs:
            turn = f' transform="rotate({fmt(math.degrees(angle))} {fmt(x)} {fmt(y)})"' if angle else ""
            out.append(f'  <rect x="{fmt(x)}" y="{fmt(y - 8)}" width="5" height="8"{turn}/>')
        out.append("</g>")
    check_first_candidates(constraints, placed)
    # Pixels per metre: the output width over the great-circle (haversine, mean earth radius
    # 6,371,009 m) distance between the map points under the left and right edge centres, map
    # units read as degrees of longitude and latitude.
    left, right = (CX - WIDTH / 2 / PPU, CY), (CX + WIDTH / 2 / PPU, CY)
    ppm = WIDTH / great_circle(left, right)
    metres = nice(min(SCALE["width"], WIDTH) / ppm)
    q = int(metres * ppm * 0.25)
    w = 4 * q
    label = f"{int(metres / 1000)}km" if metres >= 1000 else f"{int(metres)}m"
    x0, y0 = SCALE["indent"], HEIGHT - (SCALE["indent"] + SCALE["height"])
    out.append(f"<!-- The scale bar over the shown frame: {ppm:.6g} px a metre; the round length under the longest bar of {fmt(SCALE['width'])} px is {fmt(metres)} m,"
               f" q = {q}; the bar {w} x {fmt(SCALE['height'])} at the bottom left, {fmt(SCALE['indent'])} px in:"
               " segments black, white, black, white; outline and end ticks 1 px black (butt caps), the"
               " ticks rising the bar's height; the text centred over the bar on the baseline 2 px above it. -->")
    for i in range(4):
        colour = "#000000" if i % 2 == 0 else "#ffffff"
        out.append(f'<rect x="{fmt(x0 + i * q)}" y="{fmt(y0)}" width="{q}" height="{fmt(SCALE["height"])}" fill="{colour}"/>')
    out.append(f'<rect x="{fmt(x0)}" y="{fmt(y0)}" width="{w}" height="{fmt(SCALE["height"])}" fill="none"'
               ' stroke="#000000" stroke-width="1" stroke-linejoin="bevel"/>')
    for x in (x0, x0 + w):
        out.append(f'<line x1="{fmt(x)}" y1="{fmt(y0)}" x2="{fmt(x)}" y2="{fmt(y0 - SCALE["height"])}"'
                   ' stroke="#000000" stroke-width="1"/>')
    out += box_glyphs(label, x0 + (w - len(label) * ADVANCE) / 2, y0 - 2, "#000000")
    out.append("<!-- The text layer over the shown frame: a box of characters x advance + 2 x margin by"
               " ascent + descent + margin, filled then outlined 1 px; the text from x + margin on the"
               " baseline y + margin / 2 + ascent, one box glyph per character; the engine's border"
               " width is 0, so the halo draws nothing. -->")
    n = NOTE
    w, h = len(n["text"]) * ADVANCE + 2 * n["margin"], ASCENT + DESCENT + n["margin"]
    out.append(f'<rect x="{fmt(n["x"])}" y="{fmt(n["y"])}" width="{fmt(w)}" height="{fmt(h)}" fill="{n["fill"]}"/>')
    out.append(f'<rect x="{fmt(n["x"])}" y="{fmt(n["y"])}" width="{fmt(w)}" height="{fmt(h)}" fill="none"'
               f' stroke="{n["border"]}" stroke-width="1" stroke-linejoin="bevel"/>')
    base = n["y"] + n["margin"] / 2 + ASCENT
    out += box_glyphs(n["text"], n["x"] + n["margin"], base, n["colour"])
    out.append("<!-- The compass over the shown frame, defaults, unrotated: tests/data/svg/compass.svg"
               " (64 x 64) with its centre 25 px from the right and top edges, its larger side 32 px:"
               " translate (200 - 25 - 16, 25 - 16), scale 0.5; round caps, miter joins. -->")
    out.append(f'<g transform="translate({fmt(WIDTH - 25 - 16)},{fmt(25 - 16)}) scale(0.5)" stroke-linecap="round"'
               ' stroke-linejoin="miter" fill-rule="evenodd">')
    out.append('  <circle cx="32" cy="32" r="30" fill="#ffffff" stroke="#000000" stroke-width="2"/>')
    out.append('  <polygon points="32,4 42,32 22,32" fill="#e00000"/>')
    out.append('  <polygon points="32,60 42,32 22,32" fill="#808080"/>')
    out.append("</g>")
    out.append("</svg>")
    print("\n".join(out))


if __name__ == "__main__":
    if sys.argv[1] == "--native":
        main(sys.argv[2], native=True)
    else:
        main(sys.argv[1])
