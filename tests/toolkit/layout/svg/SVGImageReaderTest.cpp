// Reading SVG symbol texts: normalisation, shapes, path data, transforms, styles and the anchor.
// Expected coordinates are worked out by hand; a drawing of width and height 1 keeps the file's
// own units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SvgTestImages.h"
#include "tolv/base/java/lang/Class.h"
#include "toolkit/render/RenderColor.h"

namespace {

using namespace velmo::test::svg;
namespace render = ::com::kest::map::tarnel::render;

std::string unit(const std::string& content) { return "<svg width=\"1\" height=\"1\">" + content + "</svg>"; }

SVGImagePtr read(const std::string& text, const std::string& extra = "") {
    const Loaded loaded = loadText(text, extra);
    EXPECT_TRUE(loaded.ok) << text << "\n" << loaded.printed;
    EXPECT_EQ(loaded.printed, "") << text;
    return loaded.image;
}

TEST(SVGImageReaderTest, MadeByNameWithDefaults) {
    const lang::ObjectPtr made =
        lang::Class::forName(lang::String::fromUTF8("com.kest.map.tarnel.layout.svg.SVGImage"))->newInstance();
    ASSERT_TRUE(lang::Object::instanceOf(made, SVGImage::classInfo().get()));
    const SVGImagePtr image(made);
    EXPECT_EQ(image->defaultFill.get(), render::RenderColor::BLACK().get());
    EXPECT_TRUE(image->colorMap.isNull());
    EXPECT_EQ(image->cache->size(), 0);
    EXPECT_TRUE(image->fileName.isNull());
    EXPECT_EQ(image->opacity, 1.0f);
    EXPECT_EQ(image->defaultFillRule, 0);
    // Not configured: no file, nothing drawn.
    EXPECT_FALSE(image->load(nullptr));
}

// 200 x 100 scales by 1/200; a viewBox scales the view onto width and height first.
TEST(SVGImageReaderTest, NormalisesToLargerSideOne) {
    const SVGImagePtr wide = read("<svg width=\"200\" height=\"100\"><path d=\"M 100 50 L 0 0\"/></svg>");
    EXPECT_EQ(wide->boundingBox->x, 0.0);
    EXPECT_EQ(wide->boundingBox->y, 0.0);
    EXPECT_EQ(wide->boundingBox->width, 1.0);
    EXPECT_EQ(wide->boundingBox->height, 0.5);
    EXPECT_EQ(wide->referencePoint->x, 0.5);
    EXPECT_EQ(wide->referencePoint->y, 0.25);
    ASSERT_EQ(wide->elements->size(), 1);
    expectPoints(elementAt(wide, 0), {{A, 0.5, 0.25}, {C, 0, 0}});

    // (12, 12) of the 24-unit view lands at 12 x 2 / 48; a width of 2 becomes 2 x 2 / 48.
    const SVGImagePtr view = read(
        "<svg width=\"48px\" height=\"48mm\" viewBox=\"0 0,24 24\">"
        "<path d=\"M 12 12 L 24 0\" style=\"stroke:black;stroke-width:2;fill:none\"/></svg>");
    EXPECT_EQ(view->boundingBox->width, 1.0);
    EXPECT_EQ(view->boundingBox->height, 1.0);
    const VectorDrawElementPtr e = elementAt(view, 0);
    expectPoints(e, {{A, 0.5, 0.5}, {C, 1.0, 0.0}});
    EXPECT_NEAR(e->strokeWidth, 2.0 * 2.0 / 48.0, 1e-12);
    EXPECT_TRUE(e->fillColor.isNull());

    // A view offset: (10, 20) of the view (10, 20, 5, 5) is the drawing's corner.
    const SVGImagePtr offset = read("<svg width=\"10\" height=\"10\" viewBox=\"10 20 5 5\"><path d=\"M 10 20 L 15 25\"/></svg>");
    expectPoints(elementAt(offset, 0), {{A, 0, 0}, {C, 1, 1}});
}

// Path commands: absolute and relative, the current command after a moveto, subpaths closed by
// z, curves kept as control points, numbers before a command skipped, touching letters read as
// numbers.
TEST(SVGImageReaderTest, PathData) {
    struct Case {
        const char* d;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {"M 0 0 L 10 0 L 10 10 z M 20 20 L 30 20 L 30 30 z",
         {{A, 0, 0}, {C, 10, 0}, {C, 10, 10}, {C, 0, 0}, {S, 20, 20}, {C, 30, 20}, {C, 30, 30}, {C, 20, 20}}},
        // After m the implicit command is l; every number of one application is relative to the
        // point where it began.
        {"m 1 2 3 4 5 6", {{A, 1, 2}, {C, 4, 6}, {C, 9, 12}}},
        {"M 1 2 3 4", {{A, 1, 2}, {C, 3, 4}}},
        {"M 1 1 H 5 V 7 h -1 v -2", {{A, 1, 1}, {C, 5, 1}, {C, 5, 7}, {C, 4, 7}, {C, 4, 5}}},
        {"M 1 1 Q 2 3 4 5 q 1 1 2 0", {{A, 1, 1}, {K, 2, 3}, {C, 4, 5}, {K, 5, 6}, {C, 6, 5}}},
        {"M 1 1 C 2 2 3 3 4 4 c 1 0 1 1 0 1", {{A, 1, 1}, {K, 2, 2}, {K, 3, 3}, {C, 4, 4}, {K, 5, 4}, {K, 5, 5}, {C, 4, 5}}},
        // z returns to the subpath's first point, where the next lines start; a z followed by
        // numbers repeats.
        {"M 2 2 L 4 2 z l 0 3", {{A, 2, 2}, {C, 4, 2}, {C, 2, 2}, {C, 2, 5}}},
        {"M 2 2 L 4 2 z 7 8", {{A, 2, 2}, {C, 4, 2}, {C, 2, 2}, {C, 2, 2}, {C, 2, 2}}},
        {"9 9 M 1 1 L 2 2", {{A, 1, 1}, {C, 2, 2}}},
        {"M10,10L20,20", {}},
        // Z is not a command: it reads as the number 0, the x of an implicit lineto.
        {"M 1 1 L 2 2 Z 3", {{A, 1, 1}, {C, 2, 2}, {C, 0, 3}}},
        // A tab does not separate: "1<tab>2" is the number 1.
        {"M 5 5 L 1&#9;2 3", {{A, 5, 5}, {C, 1, 3}}},
        // Each number is its leading decimal: a second point, a trailing letter, an exponent
        // without digits and a doubled sign end it.
        {"M +.5 1e1x L 1.5.5 -.5e1q H 1e+ V --3", {{A, 0.5, 10}, {C, 1.5, -5}, {C, 1, -5}, {C, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        const SVGImagePtr image = read(unit(std::string("<path d=\"") + c.d + "\"/>"));
        ASSERT_EQ(image->elements->size(), 1);
        expectPoints(elementAt(image, 0), c.points);
        // Trimmed to the points made.
        EXPECT_EQ(elementAt(image, 0)->x->length, elementAt(image, 0)->size);
    }
}

// Path data goes after the points an element already has; its subpaths start at its own moveto.
TEST(SVGImageReaderTest, PathDataAppendsToAnElementWithPoints) {
    const SVGImagePtr image(new SVGImage());
    const VectorDrawElementPtr e(new VectorDrawElement());
    e->startLine(7, 7);
    image->parsePathData(lang::String::fromUTF8("M 1 1 L 2 2 z l 1 0"), e);
    expectPoints(e, {{L, 7, 7}, {A, 1, 1}, {C, 2, 2}, {C, 1, 1}, {C, 2, 1}});

    // Into an element without points the same data gives the same points, and nothing for
    // data without a command.
    const VectorDrawElementPtr fresh(new VectorDrawElement());
    image->parsePathData(lang::String::fromUTF8("M 1 1 L 2 2 z l 1 0"), fresh);
    expectPoints(fresh, {{A, 1, 1}, {C, 2, 2}, {C, 1, 1}, {C, 2, 1}});
    EXPECT_EQ(fresh->x->length, 4);
    const VectorDrawElementPtr none(new VectorDrawElement());
    image->parsePathData(lang::String::fromUTF8("1 2 3"), none);
    EXPECT_EQ(none->size, 0);
}

// A long path grows past the scratch the pool keeps; arcs make more points than tokens.
TEST(SVGImageReaderTest, LongPathsKeepEveryPointAndAreTrimmed) {
    std::string d = "M 0 0";
    std::vector<Point> expected = {{A, 0, 0}};
    for (int i = 1; i <= 5000; ++i) {
        d += " L " + std::to_string(i) + " " + std::to_string(i % 7);
        expected.push_back({C, static_cast<double>(i), static_cast<double>(i % 7)});
    }
    const SVGImagePtr image = read(unit("<path d=\"" + d + "\"/>"));
    expectPoints(elementAt(image, 0), expected);
    EXPECT_EQ(elementAt(image, 0)->x->length, 5001);
    EXPECT_EQ(elementAt(image, 0)->kinds->length, 5001);
    // The scratch that path grew goes back to the pool without its arrays, also when the read
    // fails at the path's end.
    const auto spareLength = [] {
        const geo::DoubleGeometryPtr spare = geo::DoubleGeometry::obtain();
        const std::int32_t length = spare->x.isNull() ? 0 : spare->x->length;
        geo::DoubleGeometry::recycle(spare);
        return length;
    };
    EXPECT_LE(spareLength(), SVGImage::PATH_SCRATCH_KEPT);
    EXPECT_FALSE(loadText(unit("<path d=\"" + d + " L 1\"/>")).ok);
    EXPECT_LE(spareLength(), SVGImage::PATH_SCRATCH_KEPT);

    // Arcs of nearly a whole turn, in pieces of at most a quarter turn: more points than the 323
    // tokens that made them.
    std::string arcs = "M 0 0";
    for (int i = 0; i < 20; ++i) arcs += " A 1 1 0 1 1 0.1 0 A 1 1 0 1 1 0 0";
    const VectorDrawElementPtr e = elementAt(read(unit("<path d=\"" + arcs + "\"/>")), 0);
    EXPECT_GT(e->size, 323);
    EXPECT_EQ(e->x->length, e->size);
    EXPECT_EQ(e->x->data[e->size - 1], 0.0);
}

double distance(double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

// Every cubic piece sampled at t = 0.25, 0.5, 0.75; the pieces' end points included. Distances
// from the centre are compared relative to the radius.
std::vector<std::pair<double, double>> curveSamples(const VectorDrawElementPtr& e) {
    std::vector<std::pair<double, double>> out;
    const std::vector<Point> p = pointsOf(e);
    for (std::size_t i = 3; i < p.size(); ++i) {
        if (p[i].kind != C || p[i - 1].kind != K || p[i - 2].kind != K) continue;
        for (const double t : {0.25, 0.5, 0.75}) {
            const double u = 1 - t;
            const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
            out.emplace_back(b0 * p[i - 3].x + b1 * p[i - 2].x + b2 * p[i - 1].x + b3 * p[i].x,
                             b0 * p[i - 3].y + b1 * p[i - 2].y + b2 * p[i - 1].y + b3 * p[i].y);
        }
        out.emplace_back(p[i].x, p[i].y);
    }
    return out;
}

// The three arcs from (0, 0) to (20, 0): radius 10 with sweep 1 over (10, -10), with sweep 0
// under it; radius 20 with large-arc 1 and sweep 1 the long way round the centre
// (10, -sqrt(300)), up to y = -sqrt(300) - 20.
TEST(SVGImageReaderTest, ArcsFollowTheCircle) {
    struct Case {
        const char* d;
        double cx, cy, r;
        double minY, maxY;
    };
    const double h = std::sqrt(300.0);
    const Case cases[] = {
        {"M 0 0 A 10 10 0 0 1 20 0", 10, 0, 10, -10, 0},
        {"M 0 0 A 10 10 0 0 0 20 0", 10, 0, 10, 0, 10},
        {"M 0 0 A 20 20 0 1 1 20 0", 10, -h, 20, -h - 20, 0},
        {"M 0 0 a 20 20 0 0 1 20 0", 10, h, 20, h - 20, 0},
        // The flags are compared as texts: "00" and "0.0" are not "0".
        {"M 0 0 A 20 20 0 00 1 20 0", 10, -h, 20, -h - 20, 0},
        {"M 0 0 A 10 10 0 0 0.0 20 0", 10, 0, 10, -10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        const SVGImagePtr image = read(unit(std::string("<path d=\"") + c.d + "\"/>"));
        const VectorDrawElementPtr e = elementAt(image, 0);
        const auto samples = curveSamples(e);
        ASSERT_GE(samples.size(), 4u);
        double lo = 1e9, hi = -1e9;
        for (const auto& [x, y] : samples) {
            // Cubic pieces of about a quarter turn stay within 1e-4 of the radius.
            EXPECT_NEAR(distance(x, y, c.cx, c.cy) / c.r, 1, 1e-3) << x << " " << y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        EXPECT_NEAR(lo, c.minY, 0.5);
        EXPECT_NEAR(hi, c.maxY, 0.5);
        EXPECT_NEAR(e->x->data[e->size - 1], 20, 1e-9);
        EXPECT_NEAR(e->y->data[e->size - 1], 0, 1e-9);
    }
}

// A path's arc whose radii dwarf its chord is the line to its end point: the drawing keeps it.
TEST(SVGImageReaderTest, ArcsWithHugeRadiiKeepTheirEndPoint) {
    for (const char* r : {"1e150", "1e308"}) {
        SCOPED_TRACE(r);
        const std::string d = std::string("M 0 0 A ") + r + " " + r + " 0 0 1 10 10";
        const VectorDrawElementPtr e = elementAt(read(unit("<path d=\"" + d + "\"/>")), 0);
        expectPoints(e, {{A, 0, 0}, {C, 10, 10}});
    }
}

// Shapes: corners of a rect, rounded corners of radius rx when ry is absent, circles and
// ellipses of two half arcs, a line, a polygon without closing point whose odd token is unused.
TEST(SVGImageReaderTest, Shapes) {
    const SVGImagePtr image = read(unit(
        "<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
        "<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\"/>"
        "<polygon points=\"0,0 4,0 4 3 9\"/>"
        "<polyline points=\"0 0 1 1\"/>"
        "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" rx=\"2\"/>"
        "<circle cx=\"5\" cy=\"5\" r=\"3\"/>"
        "<ellipse cx=\"5\" cy=\"5\" rx=\"4\" ry=\"2\"/>"));
    ASSERT_EQ(image->elements->size(), 6);
    expectPoints(elementAt(image, 0), {{A, 1, 2}, {C, 4, 2}, {C, 4, 6}, {C, 1, 6}, {C, 1, 2}});
    expectPoints(elementAt(image, 1), {{L, 1, 2}, {C, 3, 4}});
    expectPoints(elementAt(image, 2), {{A, 0, 0}, {C, 4, 0}, {C, 4, 3}});

    // The rounded rect: straight sides between corner arcs of radius 2 round (8, 2), (8, 8),
    // (2, 8), (2, 2).
    const VectorDrawElementPtr rounded = elementAt(image, 3);
    const std::vector<Point> p = pointsOf(rounded);
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[0].kind, A);
    EXPECT_NEAR(p[0].x, 2, 1e-9);
    EXPECT_NEAR(p[1].x, 8, 1e-9);
    std::vector<std::pair<double, double>> corners;
    for (std::size_t i = 1; i < p.size(); ++i) {
        if (p[i].kind == C && p[i - 1].kind != K) corners.emplace_back(p[i].x, p[i].y);
    }
    const std::vector<std::pair<double, double>> sides = {{8, 0}, {10, 8}, {2, 10}, {0, 2}};
    EXPECT_EQ(corners, sides);
    for (const auto& [x, y] : curveSamples(rounded)) {
        const double cx = x < 5 ? 2 : 8, cy = y < 5 ? 2 : 8;
        EXPECT_NEAR(distance(x, y, cx, cy), 2, 1e-3) << x << " " << y;
    }
    EXPECT_NEAR(p.back().x, 2, 1e-9);
    EXPECT_NEAR(p.back().y, 0, 1e-9);

    for (std::int32_t i : {4, 5}) {
        const VectorDrawElementPtr e = elementAt(image, i);
        const double rx = i == 4 ? 3 : 4, ry = i == 4 ? 3 : 2;
        EXPECT_EQ(e->kinds->data[0], A);
        EXPECT_NEAR(e->x->data[0], 5 + rx, 1e-9);
        EXPECT_NEAR(e->x->data[e->size - 1], 5 + rx, 1e-9);
        EXPECT_NEAR(e->y->data[e->size - 1], 5, 1e-9);
        for (const auto& [x, y] : curveSamples(e)) {
            EXPECT_NEAR(std::hypot((x - 5) / rx, (y - 5) / ry), 1, 1e-3) << x << " " << y;
        }
    }
}

// Transform lists multiply on the right in the order written; translate with one number takes
// the word scale as its y; rotate 90 turns (1, 0) into (0, 1); nested groups apply innermost
// first, and the outline width follows each scaling.
TEST(SVGImageReaderTest, Transforms) {
    struct Case {
        const char* content;
        std::vector<Point> points;
        double width;
    };
    const Case cases[] = {
        {"<path d=\"M 1 1 L 0 0\" transform=\"translate(10) scale(2 2)\"/>", {{A, 11, 1}, {C, 10, 0}}, 1},
        {"<path d=\"M 1 0 L 0 0\" transform=\"rotate(90)\"/>", {{A, 0, 1}, {C, 0, 0}}, 1},
        {"<path d=\"M 1 0 L 0 0\" transform=\"rotate(90 5 5)\"/>", {{A, 0, 1}, {C, 0, 0}}, 1},
        {"<path d=\"M 1 1 L 0 0\" transform=\"translate(10,20) scale(2,3)\"/>", {{A, 12, 23}, {C, 10, 20}}, 2.5},
        {"<path d=\"M 1 1 L 0 0\" transform=\"matrix(1 2 3 4 5 6)\"/>", {{A, 9, 12}, {C, 5, 6}}, -1},
        {"<path d=\"M 1 1 L 0 0\" transform=\"skewX(30) translate(1 1)\"/>", {{A, 2, 2}, {C, 1, 1}}, 1},
        {"<g transform=\"translate(10 0)\"><g transform=\"scale(2 2)\"><path d=\"M 1 1 L 0 0\"/></g></g>",
         {{A, 12, 2}, {C, 10, 0}}, 2},
        {"<g transform=\"scale(3 3)\"><path d=\"M 1 1 L 0 0\" transform=\"translate(1 0)\"/></g>",
         {{A, 6, 3}, {C, 3, 0}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const SVGImagePtr image = read(unit(c.content));
        ASSERT_EQ(image->elements->size(), 1);
        const VectorDrawElementPtr e = elementAt(image, 0);
        expectPoints(e, c.points);
        if (c.width >= 0) {
            EXPECT_NEAR(e->strokeWidth, c.width, 1e-9);
        }
    }
}

// Which elements are drawn: unknown elements are transparent, a polyline draws nothing, a
// document without svg reads as empty, a group directly followed by a shape keeps it.
TEST(SVGImageReaderTest, ElementsDrawnInPlace) {
    struct Case {
        const char* text;
        std::int32_t count;
    };
    const Case cases[] = {
        {"<svg width=\"1\" height=\"1\"><defs><path d=\"M 0 0 L 1 1\"/></defs></svg>", 1},
        {"<svg width=\"1\" height=\"1\"><a><b><circle cx=\"1\" cy=\"1\" r=\"1\"/></b></a></svg>", 1},
        {"<svg width=\"1\" height=\"1\"><polyline points=\"0 0 1 1\"/></svg>", 0},
        {"<svg width=\"1\" height=\"1\"><g></g><path d=\"M 0 0 L 1 1\"/></svg>", 1},
        {"<svg width=\"1\" height=\"1\"><g><path d=\"M 0 0 L 1 1\"/></g><g/><path d=\"M 0 0 L 1 1\"/></svg>", 2},
        {"<?xml version=\"1.0\"?><!-- c --><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\">"
         "text<?pi x?><path d=\"M 0 0 L 1 1\"/></svg>", 1},
        {"<doc><path d=\"M 0 0 L 1 1\"/></doc>", 0},
        {"<doc><svg width=\"1\" height=\"1\"><path d=\"M 0 0 L 1 1\"/></svg> "
         "<svg width=\"1\" height=\"1\"><path d=\"M 0 0 L 1 1\"/></svg></doc>", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SVGImagePtr image = read(c.text);
        EXPECT_EQ(image->elements->size(), c.count);
    }
    // Without svg the box and the point stay as they were: those of a new image.
    const SVGImagePtr none = read("<doc/>");
    EXPECT_TRUE(none->boundingBox->isEmpty());
    EXPECT_EQ(none->referencePoint->x, 0.0);
}

// Styles: colours by name and hex, opacities multiplied into copies of the shared colours,
// the image opacity on top, the default fill without style, fill rules.
TEST(SVGImageReaderTest, StylesAndOpacity) {
    const SVGImagePtr image = read(unit("<path d=\"M 0 0 L 1 1\" style=\"fill:#f00;fill-opacity:0.5\"/>"
                                        "<path d=\"M 0 0 L 1 1\" style=\"fill:black; fill-opacity:0.2\"/>"
                                        "<path d=\"M 0 0 L 1 1\" style=\"fill:black;fill-opacity:0.6;opacity:0.5\"/>"
                                        "<path d=\"M 0 0 L 1 1\"/>"
                                        "<path d=\"M 0 0 L 1 1\" style=\"stroke:#00FF80;stroke-opacity:0.5;stroke-width:3\"/>"
                                        "<path d=\"M 0 0 L 1 1\" style=\"fill:white;fill-rule:nonzero;font:x\"/>"),
                                   "transparency = \"0.5\"");
    ASSERT_EQ(image->elements->size(), 6);
    const render::RenderColorPtr red = elementAt(image, 0)->fillColor;
    EXPECT_EQ(red->red, 1.0f);
    EXPECT_EQ(red->green, 0.0f);
    EXPECT_EQ(red->alpha, 0.25f);
    EXPECT_TRUE(elementAt(image, 0)->strokeColor.isNull());
    // The two black fills keep their own alphas; the shared black stays opaque.
    EXPECT_FLOAT_EQ(elementAt(image, 1)->fillColor->alpha, 0.1f);
    EXPECT_FLOAT_EQ(elementAt(image, 2)->fillColor->alpha, 0.15f);
    const render::RenderColorPtr black(SVGImage::namedColors()->get(lang::String::fromUTF8("black")));
    EXPECT_EQ(black->alpha, 1.0f);
    EXPECT_NE(elementAt(image, 1)->fillColor.get(), black.get());
    // No style: the configured default fill, which carries the image opacity once.
    EXPECT_EQ(elementAt(image, 3)->fillColor.get(), image->defaultFill.get());
    EXPECT_EQ(elementAt(image, 3)->fillColor->alpha, 0.5f);
    EXPECT_TRUE(elementAt(image, 3)->strokeColor.isNull());
    // A styled shape without a fill key is not filled.
    const VectorDrawElementPtr stroked = elementAt(image, 4);
    EXPECT_TRUE(stroked->fillColor.isNull());
    EXPECT_EQ(stroked->strokeColor->green, 1.0f);
    EXPECT_FLOAT_EQ(stroked->strokeColor->blue, 128.0f / 255.0f);
    EXPECT_EQ(stroked->strokeColor->alpha, 0.25f);
    EXPECT_EQ(stroked->strokeWidth, 3.0);
    EXPECT_EQ(elementAt(image, 5)->fillRule, 1);
    EXPECT_EQ(elementAt(image, 5)->fillColor->blue, 1.0f);

    // Transparency 0.25 on a shape without style: black with alpha 0.75, no outline.
    const SVGImagePtr plain = read(unit("<path d=\"M 0 0 L 1 1\"/>"), "transparency = \"0.25\"");
    EXPECT_EQ(elementAt(plain, 0)->fillColor->alpha, 0.75f);
    EXPECT_EQ(elementAt(plain, 0)->fillColor->red, 0.0f);
    EXPECT_TRUE(elementAt(plain, 0)->strokeColor.isNull());
}

// The root's fill rule reaches only elements whose own value is neither nonzero nor evenodd.
TEST(SVGImageReaderTest, RootFillRule) {
    const SVGImagePtr image = read(
        "<svg width=\"1\" height=\"1\" style=\"fill-rule:nonzero\">"
        "<path d=\"M 0 0 L 1 1\" style=\"fill:black\"/>"
        "<path d=\"M 0 0 L 1 1\" style=\"fill:black;fill-rule:evenodd\"/>"
        "<path d=\"M 0 0 L 1 1\" style=\"fill:black;fill-rule:inherit\"/></svg>");
    EXPECT_EQ(image->defaultFillRule, 1);
    EXPECT_EQ(elementAt(image, 0)->fillRule, 0);
    EXPECT_EQ(elementAt(image, 1)->fillRule, 0);
    EXPECT_EQ(elementAt(image, 2)->fillRule, 1);
}

// The anchor element is not drawn; the centre of its points becomes the reference point.
TEST(SVGImageReaderTest, AnchorGivesReferencePoint) {
    const SVGImagePtr image = read(
        "<svg width=\"10\" height=\"10\"><path d=\"M 0 0 L 10 10\"/>"
        "<rect id=\"anchor\" x=\"2\" y=\"4\" width=\"2\" height=\"2\"/></svg>");
    ASSERT_EQ(image->elements->size(), 1);
    EXPECT_NEAR(image->referencePoint->x, 0.3, 1e-12);
    EXPECT_NEAR(image->referencePoint->y, 0.5, 1e-12);
    EXPECT_EQ(image->boundingBox->width, 1.0);

    // A group marked anchor marks the last element made inside it.
    const SVGImagePtr group = read(
        "<svg width=\"10\" height=\"10\"><g id=\"anchor\"><path d=\"M 0 0 L 10 10\"/><path d=\"M 8 8 L 10 10\"/></g></svg>");
    ASSERT_EQ(group->elements->size(), 1);
    EXPECT_NEAR(group->referencePoint->x, 0.9, 1e-12);
    EXPECT_NEAR(group->referencePoint->y, 0.9, 1e-12);
}

// Numbers that are not numbers read as 0 (a leading number counts); units are dropped unread.
TEST(SVGImageReaderTest, LeadingNumbers) {
    const SVGImagePtr image = read(
        "<svg width=\"10pt\" height=\"5%\"><rect x=\"a\" y=\"2.5q\" width=\"1e1\" height=\"-\"/></svg>");
    EXPECT_EQ(image->boundingBox->width, 1.0);
    EXPECT_EQ(image->boundingBox->height, 0.5);
    expectPoints(elementAt(image, 0), {{A, 0, 0.25}, {C, 1, 0.25}, {C, 1, 0.25}, {C, 0, 0.25}, {C, 0, 0.25}});
}

}  // namespace
