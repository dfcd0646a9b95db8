#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/Debug.h"
#include "support/CapturingLogWriter.h"
#include "support/CountingResourcesListener.h"
#include "support/Failures.h"
#include "support/LocatorDoubles.h"
#include "support/MemoryStreamLocator.h"
#include "support/RecordingRenderEngine.h"
#include "support/SdfValues.h"
#include "support/StdoutCapture.h"
#include "toolkit/layout/street/symbol/SymbolPainterClassic.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace geo = ::com::kest::map::tarnel::geo;
namespace render = ::com::kest::map::tarnel::render;
namespace locator = ::com::kest::map::tarnel::util::locator;
using ::com::kest::debug::Debug;
using ::com::kest::map::tarnel::layout::street::symbol::SymbolPainterClassic;
using ::com::kest::map::tarnel::layout::street::symbol::SymbolPainterClassicPtr;
using velmo::test::CapturingLogWriter;
using velmo::test::RecordingRenderEngine;
using velmo::test::RecordingRenderEnginePtr;
using velmo::test::TestImage;
using velmo::test::TestImagePtr;

velmo::test::ImageFileLocatorPtr imageLocator() {
    return velmo::test::ImageFileLocatorPtr(new velmo::test::ImageFileLocator(lang::String::fromUTF8("/nonexistent")));
}

SymbolPainterClassicPtr configured(const std::string& text, const locator::StreamLocatorPtr& l = {}) {
    const SymbolPainterClassicPtr p(new SymbolPainterClassic());
    p->init(velmo::test::parsedText(text), l);
    return p;
}

struct Box {
    double x, y, w, h;
};

Box boxOf(const SymbolPainterClassicPtr& p, double x, double y, double size) {
    const geo::BoundingBoxPtr out(new geo::BoundingBox());
    p->getBoundingBox(nullptr, nullptr, x, y, size, 0.0, out);
    return {out->x, out->y, out->width, out->height};
}

// Shapes are centred on the position whatever the anchor; the outline is a tenth of sizes above 10.
TEST(SymbolPainterClassicTest, ShapesDrawFillThenOutline) {
    struct Case {
        const char* config;
        double size;
        std::vector<std::string> lines;
        double outlineWidth;  // of the last call
    };
    const Case cases[] = {
        {"type = \"circle\" fillColor = \"red\" borderColor = \"blue\"", 10, {"renderFilledEllipse(45,35,10,10)", "renderEllipse(45,35,10,10)"}, 1.0},
        {"type = \"circle\" fillColor = \"red\" borderColor = \"blue\"", 20, {"renderFilledEllipse(40,30,20,20)", "renderEllipse(40,30,20,20)"}, 2.0},
        {"type = \"circle\" borderColor = \"blue\"", 8, {"renderEllipse(46,36,8,8)"}, 1.0},
        {"type = \"circle\"", 20, {}, 0.0},
        {"type = \"rect\" fillColor = \"red\" borderColor = \"blue\"", 20, {"renderFilledRectangle(40,30,20,20)", "renderRectangle(40,30,20,20)"}, 2.0},
        {"type = \"rect\" fillColor = \"red\"", 25, {"renderFilledRectangle(37.5,27.5,25,25)"}, 0.0},
        {"type = \"rect\" borderColor = \"blue\"", 12.5, {"renderRectangle(43.75,33.75,12.5,12.5)"}, 1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config) + " size " + std::to_string(c.size));
        const SymbolPainterClassicPtr p = configured(c.config);
        p->setAnchor(0.0, 0.0);
        const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
        p->paint(nullptr, engine, nullptr, 50, 40, c.size, 1.0);
        EXPECT_EQ(engine->lines(), c.lines);
        if (c.lines.empty()) continue;
        const auto& calls = engine->calls();
        const bool filled = calls.front().name.find("Filled") != std::string::npos;
        if (filled) {
            EXPECT_EQ(calls.front().state.red, 1.0f);
        }
        const auto& last = calls.back();
        if (last.name.find("Filled") == std::string::npos) {
            EXPECT_DOUBLE_EQ(last.state.polylineWidth, c.outlineWidth);
            EXPECT_EQ(last.state.blue, 1.0f);
            EXPECT_EQ(last.state.red, 0.0f);
        }
    }
}

TEST(SymbolPainterClassicTest, BoxIsPlacedByTheAnchorAndOnePixelLarger) {
    struct Case {
        double ax, ay;
        bool image;
        Box expected;
    };
    // A 6 x 4 image or a circle of size 8, at (10, 20).
    const Case cases[] = {
        {0.0, 0.0, true, {10, 20, 7, 5}},
        {0.5, 0.5, true, {7, 18, 7, 5}},
        {0.5, 1.0, true, {7, 16, 7, 5}},
        {0.5, 0.5, false, {6, 16, 9, 9}},
        {0.0, 0.0, false, {10, 20, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ax) + "," + std::to_string(c.ay) + (c.image ? " image" : " circle"));
        const SymbolPainterClassicPtr p = c.image ? SymbolPainterClassicPtr(new SymbolPainterClassic(TestImagePtr(new TestImage(6, 4))))
                                                  : configured("type = \"circle\" fillColor = \"red\"");
        p->setAnchor(c.ax, c.ay);
        const Box b = boxOf(p, 10, 20, 8);
        EXPECT_DOUBLE_EQ(b.x, c.expected.x);
        EXPECT_DOUBLE_EQ(b.y, c.expected.y);
        EXPECT_DOUBLE_EQ(b.w, c.expected.w);
        EXPECT_DOUBLE_EQ(b.h, c.expected.h);
    }
}

// The closed rectangle [10, 16] x [20, 24] of a 6 x 4 image with anchor (0, 0) at (10, 20).
TEST(SymbolPainterClassicTest, HitTestIsTheClosedSymbolRectangle) {
    const SymbolPainterClassicPtr p(new SymbolPainterClassic(TestImagePtr(new TestImage(6, 4))));
    p->setAnchor(0.0, 0.0);
    struct Case {
        double px, py;
        bool hit;
    };
    const Case cases[] = {
        {10, 20, true}, {16, 24, true}, {16, 20, true}, {13, 22, true},
        {17, 22, false}, {9, 22, false}, {13, 25, false}, {13, 19, false},
    };
    for (const double tolerance : {0.0, 10.0}) {
        for (const double angle : {0.0, 1.0}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py) + " tolerance " + std::to_string(tolerance));
                EXPECT_EQ(p->contains(nullptr, nullptr, 10, 20, 8, angle, c.px, c.py, tolerance), c.hit);
            }
        }
    }
}

TEST(SymbolPainterClassicTest, ImageStillLoadingHasNoSizeAndGetsTheListener) {
    const auto images = imageLocator();
    const TestImagePtr pin(new TestImage(6, 4));
    pin->available = false;
    images->serve("pin.png", render::RenderImagePtr(pin.get()));
    const SymbolPainterClassicPtr p = configured("type = \"image\" url = \"pin.png\"", images);
    const velmo::test::CountingResourcesListenerPtr listener(new velmo::test::CountingResourcesListener());
    p->setResourcesLoadedListener(listener);

    EXPECT_EQ(p->getWidth(nullptr, 8), 0.0);
    EXPECT_EQ(pin->beginUseCount, 1);
    EXPECT_EQ(pin->lastListener.getObject(), listener.get());
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    p->paint(nullptr, engine, nullptr, 10, 20, 8, 0);
    EXPECT_TRUE(engine->lines().empty());
    EXPECT_EQ(pin->beginUseCount, 3);  // both size queries of the paint
    const Box loading = boxOf(p, 10, 20, 8);
    EXPECT_DOUBLE_EQ(loading.w, 1.0);
    EXPECT_DOUBLE_EQ(loading.h, 1.0);

    pin->available = true;
    p->paint(nullptr, engine, nullptr, 10, 20, 8, 0);
    EXPECT_EQ(engine->lines(), std::vector<std::string>{"renderImage(image,7,18)"});
    EXPECT_EQ(engine->calls().back().object.get(), static_cast<lang::Object*>(pin.get()));
    EXPECT_EQ(images->getImageCount, 1);
    EXPECT_EQ(images->imageNames, std::vector<std::string>{"pin.png"});
}

TEST(SymbolPainterClassicTest, FailedImageWarnsOnceAndIsNotAskedForAgain) {
    const auto writer = CapturingLogWriter::install();
    const auto images = imageLocator();
    images->serve("missing.png", render::RenderImagePtr());
    const SymbolPainterClassicPtr p = configured("type = \"image\" url = \"missing.png\"", images);
    EXPECT_TRUE(p->getImage().isNull());
    EXPECT_TRUE(p->url.isNull());
    EXPECT_TRUE(p->getImage().isNull());
    const RecordingRenderEnginePtr engine(new RecordingRenderEngine());
    p->paint(nullptr, engine, nullptr, 10, 20, 8, 0);
    EXPECT_TRUE(engine->lines().empty());
    EXPECT_EQ(images->getImageCount, 1);
    EXPECT_EQ(writer->messages(), std::vector<std::string>{"Could not load image missing.png"});
    const Box b = boxOf(p, 10, 20, 8);
    EXPECT_DOUBLE_EQ(b.w, 1.0);
    EXPECT_DOUBLE_EQ(b.h, 1.0);
}

TEST(SymbolPainterClassicTest, LocatorWithoutImagesPrintsOneTraceAndNoWarning) {
    const auto writer = CapturingLogWriter::install();
    const velmo::test::MemoryStreamLocatorPtr streams(new velmo::test::MemoryStreamLocator());
    const SymbolPainterClassicPtr p = configured("type = \"image\" url = \"pin.png\"", streams);
    std::string printed;
    {
        velmo::test::StdoutCapture capture;
        EXPECT_TRUE(p->getImage().isNull());
        EXPECT_TRUE(p->getImage().isNull());
        printed = capture.text();
    }
    EXPECT_TRUE(p->url.isNull());
    EXPECT_TRUE(writer->messages().empty());
    std::vector<std::string> heads;
    for (std::size_t start = 0; start < printed.size();) {
        const std::size_t end = printed.find('\n', start);
        const std::string line = printed.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line[0] != ' ' && line[0] != '\t') heads.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    ASSERT_EQ(heads.size(), 1u) << printed;
    EXPECT_NE(heads[0].find("Exception"), std::string::npos) << printed;
}

TEST(SymbolPainterClassicTest, LoadResourcesEndsTheImageUse) {
    const auto images = imageLocator();
    const SymbolPainterClassicPtr p = configured("type = \"image\" url = \"pin.png\"", images);
    p->loadResources();
    EXPECT_EQ(images->image->endUseCount, 1);
    EXPECT_EQ(images->getImageCount, 1);
    p->loadResources();
    EXPECT_EQ(images->image->endUseCount, 2);
    EXPECT_EQ(images->getImageCount, 1);

    const SymbolPainterClassicPtr circle = configured("type = \"circle\" fillColor = \"red\"", images);
    circle->loadResources();
    EXPECT_EQ(images->getImageCount, 1);
}

TEST(SymbolPainterClassicTest, ConfigurationWarningsAndFailures) {
    const auto writer = CapturingLogWriter::install();
    struct Case {
        const char* config;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"type = \"image\"", {"url or property must defined for symbol"}},
        {"type = \"image\" url = \"a\" property = \"b\"", {"either url or property are allowed for symbol"}},
        {"type = \"image\" url = \"a\"", {}},
        {"type = \"image\" property = \"b\"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        writer->clear();
        const SymbolPainterClassicPtr p = configured(c.config);
        EXPECT_EQ(p->type, SymbolPainterClassic::IMAGE);
        EXPECT_EQ(writer->messages(), c.warnings);
    }
    const SymbolPainterClassicPtr both = configured("type = \"image\" url = \"a\" property = \"b\"");
    EXPECT_TRUE(both->url->equals("a"));
    EXPECT_TRUE(both->property->equals("b"));

    Debug::warningEnabled = false;
    writer->clear();
    configured("type = \"image\"");
    EXPECT_TRUE(writer->messages().empty());
    Debug::warningEnabled = true;

    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([] { configured("type = \"star\""); }), "unknown symbol type 'star'");
    EXPECT_NE(velmo::test::failureOf<lang::ExceptionPtr>([] { configured("url = \"a\""); }), "<no exception>");
    EXPECT_EQ(configured("type = \"rect\"")->type, SymbolPainterClassic::RECTANGLE);
    EXPECT_EQ(configured("type = \"circle\"")->type, SymbolPainterClassic::CIRCLE);
}

TEST(SymbolPainterClassicTest, CopySharesTheReferencedObjects) {
    const auto images = imageLocator();
    const SymbolPainterClassicPtr p = configured("type = \"image\" url = \"pin.png\"", images);
    p->setAnchor(0.25, 1.0);
    p->getImage();
    const SymbolPainterClassicPtr copy(new SymbolPainterClassic(*p));
    EXPECT_EQ(copy->image.getObject(), p->image.getObject());
    EXPECT_EQ(copy->locator.getObject(), p->locator.getObject());
    EXPECT_EQ(copy->anchorX, 0.25);
    EXPECT_EQ(copy->anchorY, 1.0);
    EXPECT_EQ(copy->type, SymbolPainterClassic::IMAGE);
}

}  // namespace
