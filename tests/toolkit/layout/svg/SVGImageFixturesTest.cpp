// The hand-written symbol fixtures of tests/data/svg, read from their folder and painted at a
// position into the raster engine (miter joins), against the images rsvg-convert makes of them
// with subset.css (tools/expected-images.sh). At most 0.5 % of the ink pixels may differ.
#include <gtest/gtest.h>

#include <string>

#include "support/SceneCheck.h"
#include "support/SdfValues.h"
#include "support/StdoutCapture.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/layout/svg/SVGImage.h"
#include "toolkit/render/RenderEngine.h"
#include "toolkit/util/locator/FileResourceLocator.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace render = ::com::kest::map::tarnel::render;
using ::com::kest::map::tarnel::layout::svg::SVGImage;
using ::com::kest::map::tarnel::layout::svg::SVGImagePtr;
using ::com::kest::map::tarnel::util::locator::FileResourceLocator;
using ::com::kest::map::tarnel::util::locator::FileResourceLocatorPtr;
using velmo::test::RasterRenderEngine;

const std::string kFolder = VELMO_SVG_DATA_DIR;

// Draws the fixture with the reference point (its centre) at the image's centre, its larger side
// as long as the image's.
void checkFixture(const std::string& fixture, const std::string& expected, const std::string& settings = "") {
    SCOPED_TRACE(fixture);
    const SVGImagePtr image(new SVGImage());
    image->init(velmo::test::parsedText("file = \"" + fixture + ".svg\" " + settings),
                FileResourceLocatorPtr(new FileResourceLocator(lang::String::fromUTF8(kFolder.c_str()))));
    velmo::test::checkImage(kFolder + "/" + expected + ".png", fixture + (settings.empty() ? "" : ".mapped"),
                            [&](RasterRenderEngine& engine) {
                                engine.setLineJoinAndCap(render::RenderEngine::JOIN_MITER, 1);
                                const double w = engine.imageWidth();
                                const double h = engine.imageHeight();
                                velmo::test::StdoutCapture capture;
                                ASSERT_TRUE(image->load(nullptr)) << capture.text();
                                image->paint(nullptr, render::RenderEnginePtr(&engine), nullptr, w / 2, h / 2, w > h ? w : h, 0.0);
                            });
}

TEST(SVGImageFixturesTest, MatchTheIndependentRenderer) {
    for (const char* fixture : {"groups", "shapes", "curves", "fillrules", "opacity", "colormap"}) {
        checkFixture(fixture, fixture);
    }
}

TEST(SVGImageFixturesTest, ColourMapMatchesTheHandMappedCopy) {
    checkFixture("colormap", "colormap-mapped", "colorMap = \"black:#0080ff #f00:#ffcc00\"");
}

}  // namespace
