#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "support/SceneCheck.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/PerspectiveMatrix.h"

using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::PerspectiveMatrix;
using com::kest::map::tarnel::geo::PerspectiveMatrixPtr;
using com::kest::map::tarnel::render::RenderColor;
using com::kest::map::tarnel::render::RenderColorPtr;
using com::kest::map::tarnel::render::RenderEngine;
using velmo::test::checkScene;
using velmo::test::RasterRenderEngine;

// The scenes are those of tests/data/render/*.svg, drawn through the engine's operations with the
// same numbers; the expected images are rsvg-convert's (tools/expected-images.sh).
namespace {

using Points = std::initializer_list<std::pair<double, double>>;

DoubleGeometryPtr line(Points points) {
    const DoubleGeometryPtr g(new DoubleGeometry());
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) g->startLine(x, y);
        else g->lineTo(x, y);
        first = false;
    }
    return g;
}

// One area of rings (each turning as written).
DoubleGeometryPtr area(std::initializer_list<Points> rings) {
    const DoubleGeometryPtr g(new DoubleGeometry());
    bool firstRing = true;
    for (const Points& ring : rings) {
        bool first = true;
        for (const auto& [x, y] : ring) {
            if (first) {
                if (firstRing) g->startArea(x, y);
                else g->startSubArea(x, y);
            } else {
                g->lineTo(x, y);
            }
            first = false;
        }
        firstRing = false;
    }
    return g;
}

RenderColorPtr opaque(float r, float g, float b) { return RenderColorPtr(new RenderColor(r, g, b, 1.0f)); }

TEST(RasterScenesTest, StrokesCapsJoinsAndDashes) {
    checkScene("strokes", [](RasterRenderEngine& e) {
        e.setColor(opaque(0, 0, 0));
        for (int join = 0; join < 3; ++join) {
            for (int cap = 0; cap < 3; ++cap) {
                const double x0 = 20 + 75 * cap, y0 = 20 + 50 * join;
                e.setLineJoinAndCap(join, cap);
                e.setPolylineWidth(10);
                e.renderGeometry(line({{x0, y0 + 30}, {x0 + 25, y0}, {x0 + 50, y0 + 30}}));
            }
        }
        e.setLineJoinAndCap(2, 0);
        e.setPolylineWidth(1);
        e.renderLine(20, 170, 100, 170);
        e.setLineCap(1);
        e.setPolylineWidth(4);
        e.renderLine(20, 185, 100, 185);
        // A dashed line: the stroke width is the polyline width plus twice the border width.
        e.setLineCap(0);
        e.setPolylineWidth(2);
        e.setBorderWidth(0.5);
        e.setPolylineStyle(RenderEngine::STYLE_DASHED);
        e.setPolylineSegmentLength(8);
        e.renderGeometry(line({{130, 178}, {225, 178}}));
    });
}

TEST(RasterScenesTest, OutlinedAndFilledShapes) {
    checkScene("shapes", [](RasterRenderEngine& e) {
        e.setColor(opaque(0, 0, 0));
        e.setLineJoinAndCap(2, 0);
        e.setPolylineWidth(2);
        e.renderRectangle(10, 10, 50, 30);
        e.renderEllipse(130, 10, 60, 30);
        e.renderRoundRect(70, 60, 50, 30, 10, 8);
        e.setColor(opaque(0, 0, 1));
        e.renderFilledRectangle(70, 10, 50, 30);
        e.setColor(opaque(1, 0, 0));
        e.renderFilledEllipse(10, 60, 50, 30);
        e.setColor(opaque(0, 1, 0));
        e.renderFilledRoundRect(130, 60, 60, 40, 12, 12);
    });
}

TEST(RasterScenesTest, HolesAndStarsUnderBothFillRules) {
    checkScene("fillrules", [](RasterRenderEngine& e) {
        e.setColor(opaque(0, 0, 0));
        for (int rule = 0; rule < 2; ++rule) {
            const double dx = 110 * rule;
            e.setFillRule(rule);
            e.renderGeometry(area({{{10 + dx, 10}, {100 + dx, 10}, {100 + dx, 100}, {10 + dx, 100}},
                                   {{35 + dx, 35}, {75 + dx, 35}, {75 + dx, 75}, {35 + dx, 75}}}));
            const double sx = 220 + 110 * rule;
            e.renderGeometry(area({{{sx + 55, 10}, {sx + 81.450, 91.406}, {sx + 12.202, 41.094},
                                    {sx + 97.798, 41.094}, {sx + 28.550, 91.406}}}));
        }
    });
}

TEST(RasterScenesTest, QuadraticAndCubicPieces) {
    checkScene("curves", [](RasterRenderEngine& e) {
        const DoubleGeometryPtr quadArea(new DoubleGeometry());
        quadArea->startArea(10, 100);
        quadArea->quadTo(55, 0, 100, 100);
        const DoubleGeometryPtr quadLine(new DoubleGeometry());
        quadLine->startLine(120, 100);
        quadLine->quadTo(165, 0, 210, 100);
        const DoubleGeometryPtr cubicArea(new DoubleGeometry());
        cubicArea->startArea(230, 100);
        cubicArea->cubicTo(230, 0, 320, 100, 320, 10);
        const DoubleGeometryPtr cubicLine(new DoubleGeometry());
        cubicLine->startLine(340, 100);
        cubicLine->cubicTo(340, 0, 430, 100, 430, 10);
        e.setColor(opaque(0, 0, 1));
        e.renderGeometry(quadArea);
        e.setColor(opaque(1, 0, 0));
        e.renderGeometry(cubicArea);
        e.setColor(opaque(0, 0, 0));
        e.setPolylineWidth(4);
        e.renderGeometry(quadLine);
        e.renderGeometry(cubicLine);
    });
}

TEST(RasterScenesTest, OverlappingCirclesAtHalfAlpha) {
    checkScene("alpha", [](RasterRenderEngine& e) {
        const float colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const double centres[3][2] = {{50, 50}, {100, 50}, {75, 90}};
        for (int i = 0; i < 3; ++i) {
            e.setColor(RenderColorPtr(new RenderColor(colours[i][0], colours[i][1], colours[i][2], 0.5f)));
            e.renderFilledEllipse(centres[i][0] - 35, centres[i][1] - 35, 70, 70);
        }
    });
}

TEST(RasterScenesTest, ShapesUnderAScalingAndTranslatingMatrix) {
    checkScene("transformed", [](RasterRenderEngine& e) {
        const PerspectiveMatrixPtr m(new PerspectiveMatrix());
        m->m0 = 2;
        m->m2 = 10;
        m->m4 = 1.5;
        m->m5 = 20;
        e.setTransformation(m);
        e.setColor(opaque(0, 0, 1));
        e.renderFilledRectangle(5, 5, 30, 20);
        e.setColor(opaque(1, 0, 0));
        e.renderFilledEllipse(45, 5, 40, 40);
        e.setColor(opaque(0, 1, 0));
        e.renderGeometry(area({{{5, 80}, {45, 80}, {25, 60}}}));
        e.setColor(opaque(0, 0, 0));
        e.setLineCap(1);
        e.setPolylineWidth(3);
        e.renderLine(5, 50, 85, 70);
    });
}

}  // namespace
