#!/usr/bin/env bash
# Renders the expected images of the drawing tests: every scene text tests/data/render/*.svg,
# tests/data/labeling/*.svg and tests/data/street/*.svg becomes the PNG beside it, rasterised by rsvg-convert (Debian's
# librsvg2-bin), an independent renderer, never by the engines under test. The symbol fixtures
# tests/data/svg/*.svg are rendered the same way with the stylesheet subset.css beside them, which
# gives rsvg-convert the symbol reader's fixed choices (fill rule, caps, joins). Records the
# renderer's version in tests/data/render/RENDERER. Run it after adding or changing a scene, look
# at the images, and commit texts and images together.
set -euo pipefail
cd "$(dirname "$0")/../tests/data"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }
# The street map's end-to-end frames are drawn by their own script from the feature tables.
python3 ../../tools/street_frame_scene.py street/frame-smd.features > street/frame-smd.svg
python3 ../../tools/street_frame_scene.py --native street/frame-native.features > street/frame-native.svg
for svg in render/*.svg labeling/*.svg street/*.svg; do
    rsvg-convert --format=png --output="${svg%.svg}.png" "$svg"
done
rsvg-convert --version > render/RENDERER
echo "rendered $(ls render/*.svg labeling/*.svg street/*.svg | wc -l) scenes with $(cat render/RENDERER)"
cd svg
for svg in *.svg; do
    rsvg-convert --format=png --stylesheet=subset.css --output="${svg%.svg}.png" "$svg"
done
echo "rendered $(ls *.svg | wc -l) symbol fixtures with $(cat ../render/RENDERER)"
