#!/usr/bin/env python3
"""Classifies the SVG corpus icons: which lie within the symbol reader's subset.

An icon is "inside" when nothing in it is drawn differently by a full SVG renderer (rsvg-convert
with tests/data/svg/subset.css) and by the symbol reader, whose subset is: the elements svg, g,
path, rect, circle, ellipse, line and polygon; colours, widths, opacities and the fill rule only
from style attributes of the shapes; the fifteen path commands MmLlQqCcAazVvHh as separate
tokens; translate, scale, rotate and matrix transforms; a viewBox scaled per axis. Every other
icon is listed with the causes found.

Usage: classify_svg_corpus.py <corpus folder> <output table>
The corpus folder is third_party/svg-corpus (scripts/setup-deps.sh); the table, one line per
file "path<TAB>sha256<TAB>inside" or "path<TAB>sha256<TAB>cause; cause; ...", sorted by path, is
committed as tests/data/svg/corpus-classes.tsv.
"""
import hashlib
import os
import re
import sys
import xml.etree.ElementTree as ET

SVG_NS = "http://www.w3.org/2000/svg"
SHAPES = {"path", "rect", "circle", "ellipse", "line", "polygon"}
DRAWN = SHAPES | {"svg", "g"}
# Elements that draw nothing themselves and whose content the renderer does not draw in place.
HIDING = {"defs", "clipPath", "mask", "marker", "pattern", "symbol"}
# Elements that neither draw nor change what the shapes draw.
INERT = {"title", "desc", "metadata", "linearGradient", "radialGradient", "stop", "filter"}
INERT_PREFIXES = ("fe",)
PRESENTATION = {
    "fill", "stroke", "stroke-width", "fill-opacity", "stroke-opacity", "opacity", "fill-rule",
    "stroke-linecap", "stroke-linejoin", "stroke-miterlimit", "stroke-dasharray", "stroke-dashoffset",
    "display", "visibility", "color", "clip-path", "clip-rule", "mask", "filter", "marker",
    "marker-start", "marker-mid", "marker-end", "paint-order", "mix-blend-mode", "isolation",
    "vector-effect", "shape-rendering", "transform-origin",
}
REQUIRED = {
    "path": ["d"],
    "rect": ["x", "y", "width", "height"],
    "circle": ["cx", "cy", "r"],
    "ellipse": ["cx", "cy", "rx", "ry"],
    "line": ["x1", "y1", "x2", "y2"],
    "polygon": ["points"],
}
COMMANDS = set("MmLlQqCcAazVvHh")
COLOUR_NAMES = {"none", "black", "white", "red", "blue", "yellow"}
NUMBER = re.compile(r"^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$")
LENGTH = re.compile(r"^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?(px)?\s*$")
# Values whose blanks or further separators the reader would read differently.
RAW_ATTRIBUTE = re.compile(r"""\s(d|points|transform|style|viewBox)\s*=\s*("[^"]*"|'[^']*')""")


def local(tag):
    return tag.split("}", 1)[1] if tag.startswith("{") else tag


def namespace(tag):
    return tag[1:].split("}", 1)[0] if tag.startswith("{") else ""


def style_pairs(text):
    """The declarations as the renderer reads them, and causes where the reader reads otherwise."""
    pairs, causes = {}, []
    for decl in text.split(";"):
        if not decl.strip():
            continue
        if ":" not in decl:
            causes.append("style declaration without value")
            continue
        key, value = decl.split(":", 1)
        key, value = key.strip(), value.strip()
        if not value or " " in value or "\t" in value or "\n" in value:
            causes.append("style value with a blank or empty (%s)" % key)
        pairs[key] = value
    return pairs, causes


def colour_cause(value):
    if value in COLOUR_NAMES:
        return None
    if re.fullmatch(r"#[0-9a-fA-F]{3}", value) or re.fullmatch(r"#[0-9a-fA-F]{6}", value):
        return None
    if value.startswith("url("):
        return "paint server"
    if value == "currentColor":
        return "currentColor"
    return "colour %s" % value


def path_causes(d):
    causes = set()
    if "\t" in d:
        causes.add("tab in path data")
    tokens = [t for t in re.split(r"[ ,\n\r]+", d) if t]
    first_command = None
    for t in tokens:
        if len(t) == 1 and t in COMMANDS:
            first_command = first_command or t
            continue
        if len(t) == 1 and t in "ZSsTt":
            causes.add("path command %s" % t)
            continue
        if not NUMBER.match(t):
            if re.search(r"[A-Za-z]", t.replace("e", "").replace("E", "")):
                causes.add("path data with touching letters")
            else:
                causes.add("path numbers not separated")
        elif first_command is None:
            causes.add("path data not starting with a moveto")
    if first_command is not None and first_command not in "Mm":
        causes.add("path data not starting with a moveto")
    if "path data with touching letters" in causes:
        causes.discard("path data not starting with a moveto")
    return causes


def transform_causes(text):
    causes = set()
    for name, args in re.findall(r"([A-Za-z]+)\s*\(([^)]*)\)", text):
        numbers = [a for a in re.split(r"[ ,\t\n\r]+", args.strip()) if a]
        if any(not NUMBER.match(n) for n in numbers):
            causes.add("transform numbers not separated")
        if name in ("skewX", "skewY"):
            causes.add("skew")
        elif name == "rotate" and len(numbers) != 1:
            causes.add("rotate about a centre")
        elif name in ("translate", "scale") and len(numbers) != 2:
            causes.add("one-argument %s" % name)
        elif name == "matrix" and len(numbers) != 6:
            causes.add("matrix without six numbers")
        elif name not in ("translate", "scale", "rotate", "matrix", "skewX", "skewY"):
            causes.add("transform %s" % name)
    return causes


def number_of(text):
    m = re.match(r"\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)", text or "")
    return float(m.group(1)) if m else 0.0


def classify(data):
    causes = set()
    text = data.decode("utf-8", errors="replace")
    if "<!DOCTYPE" in text or "<!ENTITY" in text:
        causes.add("doctype")
    for name, value in RAW_ATTRIBUTE.findall(text):
        if "\t" in value:
            causes.add("tab in %s" % name)
    if re.search(r"<\w+:(svg|g|path|rect|circle|ellipse|line|polygon)[\s/>]", text):
        causes.add("prefixed element")
    try:
        root = ET.fromstring(data)
    except ET.ParseError as e:
        return {"xml error (%s)" % e}
    if local(root.tag) != "svg":
        return {"root is not svg"}
    if namespace(root.tag) != SVG_NS:
        causes.add("no svg namespace")

    def walk(element, hidden_by, depth):
        tag = element.tag
        if not isinstance(tag, str):
            return
        ns, name = namespace(tag), local(tag)
        if ns not in ("", SVG_NS):
            return  # editor data: drawn by neither
        if name in DRAWN:
            if hidden_by and name in SHAPES:
                causes.add("shape inside %s" % hidden_by)
        elif name in HIDING:
            hidden_by = hidden_by or name
        elif name in INERT or name.startswith(INERT_PREFIXES):
            pass
        else:
            causes.add("element %s" % name)
        attrs = {local(k): v for k, v in element.attrib.items() if namespace(k) in ("", SVG_NS)}
        if name in DRAWN or name not in INERT:
            for a in attrs:
                if a in PRESENTATION:
                    causes.add("presentation attribute %s" % a)
        if attrs.get("id") == "anchor":
            causes.add("id anchor")
        style = attrs.get("style")
        pairs = {}
        if style is not None:
            pairs, style_causes = style_pairs(style)
            causes.update(style_causes)
        if name == "svg" and depth > 0:
            causes.add("nested svg")
        if name in ("g", "svg"):
            if any(k != "fill-rule" for k in pairs):
                causes.add("style on %s" % name)
            if name == "svg" and "transform" in attrs:
                causes.add("transform on svg")
        if "transform" in attrs:
            causes.update(transform_causes(attrs["transform"]))
        if name in SHAPES:
            for a in REQUIRED[name]:
                if a not in attrs:
                    causes.add("missing %s of %s" % (a, name))
            for a in ("x", "y", "width", "height", "rx", "ry", "cx", "cy", "r", "x1", "y1", "x2", "y2"):
                if a in attrs and not LENGTH.match(attrs[a]):
                    causes.add("unit or text in %s of %s" % (a, name))
            if style is not None and "fill" not in pairs:
                causes.add("styled shape without fill")
            for key in ("fill", "stroke"):
                if key in pairs:
                    c = colour_cause(pairs[key])
                    if c:
                        causes.add(c)
            if "stroke-width" in pairs and not LENGTH.match(pairs["stroke-width"]):
                causes.add("unit in stroke-width")
            for key, harmless in (("stroke-dasharray", "none"), ("display", "inline"), ("visibility", "visible"),
                                  ("clip-path", "none"), ("mask", "none"), ("filter", "none"), ("marker", "none"),
                                  ("marker-start", "none"), ("marker-mid", "none"), ("marker-end", "none"),
                                  ("paint-order", "normal"), ("mix-blend-mode", "normal")):
                if key in pairs and pairs[key] != harmless:
                    causes.add(key)
            filled = style is None or pairs.get("fill", "none") != "none"
            stroked = style is not None and pairs.get("stroke", "none") != "none"
            if style is not None and pairs.get("opacity", "1") not in ("1", "1.0") and filled and stroked:
                causes.add("opacity on a filled and stroked shape")
            if name == "line" and filled:
                causes.add("line drawn with its fill")
            if name == "polygon":
                points = attrs.get("points", "")
                if any(not NUMBER.match(t) for t in re.split(r"[ ,\n\r]+", points.strip()) if t):
                    causes.add("polygon numbers not separated")
                if stroked:
                    causes.add("stroked polygon")
            if name == "path" and "d" in attrs:
                causes.update(path_causes(attrs["d"]))
            if name == "rect" and "width" in attrs and "height" in attrs:
                w, h = number_of(attrs["width"]), number_of(attrs["height"])
                rx = attrs.get("rx", attrs.get("ry"))
                ry = attrs.get("ry", attrs.get("rx"))
                if w < 0 or h < 0:
                    causes.add("negative rect size")
                if rx is not None and (number_of(rx) > w / 2 or number_of(ry) > h / 2):
                    causes.add("rect radius beyond half the side")
        for child in element:
            walk(child, hidden_by, depth + 1)

    walk(root, None, 0)

    attrs = root.attrib
    width, height = attrs.get("width"), attrs.get("height")
    for key, value in (("width", width), ("height", height)):
        if value is None:
            causes.add("svg %s missing" % key)
        elif not LENGTH.match(value):
            causes.add("svg %s in units" % key)
        elif number_of(value) <= 0:
            causes.add("svg %s not positive" % key)
    if "preserveAspectRatio" in attrs:
        causes.add("preserveAspectRatio")
    box = attrs.get("viewBox")
    if box is not None:
        parts = [p for p in re.split(r"[ ,]+", box.strip()) if p]
        if len(parts) != 4 or any(not NUMBER.match(p) for p in parts):
            causes.add("viewBox not four separated numbers")
        else:
            vw, vh = float(parts[2]), float(parts[3])
            if vw <= 0 or vh <= 0:
                causes.add("viewBox without positive size")
            elif width is not None and height is not None and number_of(width) > 0 and number_of(height) > 0:
                if abs(vw / vh - number_of(width) / number_of(height)) > 1e-6 * (vw / vh):
                    causes.add("viewBox aspect ratio differs")
    return causes


def main():
    corpus, output = sys.argv[1], sys.argv[2]
    lines = []
    for folder, _, names in os.walk(corpus):
        for n in names:
            if not n.endswith(".svg"):
                continue
            path = os.path.join(folder, n)
            data = open(path, "rb").read()
            causes = classify(data)
            rel = os.path.relpath(path, corpus)
            verdict = "; ".join(sorted(causes)) if causes else "inside"
            lines.append("%s\t%s\t%s\n" % (rel, hashlib.sha256(data).hexdigest(), verdict))
    lines.sort()
    with open(output, "w") as out:
        out.write("# path\tsha256\tinside or causes (tools/classify_svg_corpus.py)\n")
        out.writelines(lines)
    inside = sum(1 for l in lines if l.rstrip("\n").endswith("\tinside"))
    print("%d files, %d inside" % (len(lines), inside))


if __name__ == "__main__":
    main()
