// Point symbols drawn on the raster engine: circles, rectangles and an SVG symbol against the
// hand-written scene tests/data/street/symbols.svg as rsvg-convert renders it, and image symbols
// against pixels worked out here.
#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "support/LocatorDoubles.h"
#include "support/RasterRenderEngine.h"
#include "support/SceneCheck.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/layout/street/symbol/SymbolPainterClassic.h"
#include "toolkit/layout/street/symbol/SymbolPainterSVG.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace render = ::com::kest::map::tarnel::render;
using ::com::kest::map::tarnel::layout::street::symbol::SymbolPainterClassic;
using ::com::kest::map::tarnel::layout::street::symbol::SymbolPainterClassicPtr;
using ::com::kest::map::tarnel::layout::street::symbol::SymbolPainterSVG;
using ::com::kest::map::tarnel::layout::street::symbol::SymbolPainterSVGPtr;
using ::com::kest::map::tarnel::util::locator::FileResourceLocator;
using ::com::kest::map::tarnel::util::locator::FileResourceLocatorPtr;
using velmo::test::RasterRenderEngine;
using velmo::test::RasterRenderEnginePtr;

SymbolPainterClassicPtr shape(std::int32_t type, const render::RenderColorPtr& fill, const render::RenderColorPtr& border) {
    const SymbolPainterClassicPtr p(new SymbolPainterClassic());
    p->type = type;
    p->fillColor = fill;
    p->borderColor = border;
    return p;
}

TEST(SymbolSceneTest, ShapesAndSvgSymbolMatchTheIndependentRenderer) {
    const render::RenderColorPtr orange(new render::RenderColor(255, 128, 0));
    const render::RenderColorPtr blue(new render::RenderColor(0, 0, 255));
    const render::RenderColorPtr green(new render::RenderColor(0, 160, 0));
    const render::RenderColorPtr black(new render::RenderColor(0, 0, 0));
    const SymbolPainterSVGPtr svg(new SymbolPainterSVG());
    svg->init(velmo::test::parsedText("file = \"shapes.svg\""),
              FileResourceLocatorPtr(new FileResourceLocator(lang::String::fromUTF8(VELMO_SVG_DATA_DIR))));
    velmo::test::checkImage(std::string(VELMO_STREET_DATA_DIR) + "/symbols.png", "symbols", [&](RasterRenderEngine& e) {
        const render::RenderEnginePtr engine(&e);
        e.setLineJoinAndCap(render::RenderEngine::JOIN_MITER, 1);
        const double xs[] = {20, 45, 70, 110, 145, 180};
        struct Row {
            std::int32_t type;
            double y;
            render::RenderColorPtr fill, border;
        };
        for (const Row& row : {Row{SymbolPainterClassic::CIRCLE, 25, orange, blue},
                               Row{SymbolPainterClassic::RECTANGLE, 60, green, black}}) {
            const SymbolPainterClassicPtr painters[] = {shape(row.type, row.fill, {}), shape(row.type, row.fill, row.border),
                                                        shape(row.type, {}, row.border)};
            for (int i = 0; i < 6; ++i) painters[i % 3]->paint({}, engine, {}, xs[i], row.y, i < 3 ? 8 : 20, 0.7);
        }
        for (const auto& [size, y] : {std::pair{40.0, 120.0}, {60.0, 190.0}, {90.0, 280.0}}) {
            for (const auto& [degrees, x] : {std::pair{0.0, 60.0}, {30.0, 180.0}, {90.0, 300.0}}) {
                svg->paint({}, engine, {}, x, y, size, degrees * std::numbers::pi / 180);
            }
        }
    }, 0.005, "street");
}

// A 4 x 2 image of opaque, clear and one-fifth opaque pixels over opaque magenta. Source over
// with alpha a: each channel a s + (1 - a) d, alpha 255; at a = 51 / 255 the results are whole.
TEST(SymbolSceneTest, ImageSymbolsAtTheirAnchorsExactly) {
    const std::uint32_t source[8] = {0xFFFF0000, 0x00000000, 0x33FFFFFF, 0xFF0000FF,
                                     0xFF00FF00, 0x3300FF00, 0xFF000000, 0x00FFFFFF};
    const std::uint32_t over[8] = {0xFFFF0000, 0xFFFF00FF, 0xFFFF33FF, 0xFF0000FF,
                                   0xFF00FF00, 0xFFCC33CC, 0xFF000000, 0xFFFF00FF};
    const velmo::test::TestImagePtr image(new velmo::test::TestImage(4, 2));
    for (int i = 0; i < 8; ++i) image->pixels->data[i] = static_cast<std::int32_t>(source[i]);
    const std::int32_t w = 12, h = 12;
    const RasterRenderEnginePtr engine(new RasterRenderEngine(w, h));
    for (std::int32_t i = 0; i < w * h; ++i) engine->pixels()->data[i] = static_cast<std::int32_t>(0xFFFF00FFu);
    const SymbolPainterClassicPtr topLeft(new SymbolPainterClassic(render::RenderImagePtr(image.get())));
    topLeft->setAnchor(0, 0);
    const SymbolPainterClassicPtr bottomCentre(new SymbolPainterClassic(render::RenderImagePtr(image.get())));
    bottomCentre->setAnchor(0.5, 1);
    topLeft->paint({}, engine, {}, 1, 2, 5, 0);
    // Its top left corner at (8 - 0.5 x 4, 11 - 2) = (6, 9).
    bottomCentre->paint({}, engine, {}, 8, 11, 5, 0);

    std::vector<std::uint32_t> expected(static_cast<std::size_t>(w * h), 0xFFFF00FFu);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 4; ++i) {
            expected[static_cast<std::size_t>((2 + j) * w + 1 + i)] = over[j * 4 + i];
            expected[static_cast<std::size_t>((9 + j) * w + 6 + i)] = over[j * 4 + i];
        }
    }
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            EXPECT_EQ(engine->pixel(x, y), expected[static_cast<std::size_t>(y * w + x)]) << "at " << x << "," << y;
        }
    }
}

}  // namespace
