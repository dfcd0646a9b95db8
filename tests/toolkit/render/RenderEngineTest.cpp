#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/PerspectiveMatrix.h"
#include "toolkit/render/OfflineRenderImage.h"
#include "toolkit/render/RenderEngine.h"
#include "toolkit/render/RenderEngineExt3D.h"
#include "toolkit/render/RenderEngineExtLoad.h"
#include "toolkit/render/RenderEngineExtMapRenderable.h"
#include "toolkit/render/debug/RenderEngineEmpty.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::geo::BoundingBox;
using com::kest::map::tarnel::geo::BoundingBoxPtr;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::geo::PerspectiveMatrix;
using com::kest::map::tarnel::geo::PerspectiveMatrixPtr;
using namespace com::kest::map::tarnel::render;
using com::kest::map::tarnel::render::debug::RenderEngineEmpty;

namespace {

lang::StringPtr s(const char* text) { return lang::String::fromUTF8(text); }
std::string text(const lang::StringPtr& t) { return t.isNull() ? "null" : std::string(t->toUTF8()); }

struct Box {
    double x, y, width, height;
};

void expectBox(const BoundingBoxPtr& b, Box e) {
    ASSERT_FALSE(b.isNull());
    EXPECT_DOUBLE_EQ(b->x, e.x);
    EXPECT_DOUBLE_EQ(b->y, e.y);
    EXPECT_DOUBLE_EQ(b->width, e.width);
    EXPECT_DOUBLE_EQ(b->height, e.height);
}

// Records the size the no-argument form asks for.
class SizeProbe : public RenderEngine {
public:
    OfflineRenderImagePtr createOfflineImage(std::int32_t w, std::int32_t h) override {
        askedWidth = w;
        askedHeight = h;
        return RenderEngine::createOfflineImage(w, h);
    }
    using RenderEngine::createOfflineImage;
    std::int32_t askedWidth = -1;
    std::int32_t askedHeight = -1;
};

TEST(RenderEngineTest, DefaultsOfANewEngine) {
    const RenderEnginePtr e(new RenderEngine());
    EXPECT_EQ(e->getLineJoin(), 0);
    EXPECT_EQ(e->getLineCap(), 0);
    EXPECT_EQ(e->getColor().get(), RenderColor::BLACK().get());
    EXPECT_EQ(text(e->getColor()->toString()), "0,0,0,1");
    expectBox(e->getBounds(), {0, 0, 1, 1});
    EXPECT_TRUE(e->getTransformation().isNull());
    EXPECT_EQ(e->getTransformedBounds().get(), e->getBounds().get());
    EXPECT_FALSE(e->isOfflineImageSupported());
    // Widths, style and font as the state text shows them.
    EXPECT_EQ(text(e->toString()),
              "class=class com.kest.map.tarnel.render.RenderEngine, bounds=0, 0, 1, 1, color=0,0,0,1, "
              "font=Arial-0-10, join=bevel, fill=even-odd, cap=but, quality=invalid, polyline style=normal, "
              "polyline width=1, polyline segment length=20, border width=0");
}

TEST(RenderEngineTest, LineCapMappingKeepsTheJoin) {
    struct Case {
        std::int32_t join, cap, expectedCap;
    };
    const Case cases[] = {{1, 2, 0}, {1, 1, 1}, {2, 0, 0}, {0, 7, 0}, {2, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        const RenderEnginePtr e(new RenderEngine());
        e->setLineJoinAndCap(c.join, 1);
        e->setLineCap(c.cap);
        EXPECT_EQ(e->getLineCap(), c.expectedCap);
        EXPECT_EQ(e->getLineJoin(), c.join);
    }
}

TEST(RenderEngineTest, TransformedBoundsCache) {
    const RenderEnginePtr e(new RenderEngine());
    e->setBounds(0, 0, 100, 50);
    const BoundingBoxPtr own = e->getBounds();
    e->setSize(100, 50);
    EXPECT_EQ(e->getBounds().get(), own.get());

    const PerspectiveMatrixPtr scale2 = PerspectiveMatrix::createScaling(2, 2);
    e->setTransformation(scale2);
    const BoundingBoxPtr cached = e->getTransformedBounds();
    expectBox(cached, {0, 0, 50, 25});

    // Each step, in order, and whether the cached box object survives it.
    struct Step {
        const char* what;
        std::function<void()> run;
        bool keeps;
    };
    const Step steps[] = {
        {"equal matrix", [&] { e->setTransformation(PerspectiveMatrix::createScaling(2, 2)); }, true},
        {"null", [&] { e->setTransformation(PerspectiveMatrixPtr()); }, true},
        {"earlier matrix after null", [&] { e->setTransformation(scale2); }, true},
        {"new bounds", [&] { e->setBounds(0, 0, 10, 10); }, true},
        {"same object changed in place", [&] { scale2->scale(2, 2); e->setTransformation(scale2); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        if (e->getTransformation().isNull()) {
            EXPECT_EQ(e->getTransformedBounds().get(), e->getBounds().get());
        } else {
            EXPECT_EQ(e->getTransformedBounds().get(), cached.get());
        }
    }
    // A different matrix renews it from the current bounds (10 x 10 at scale 5; the matrix changed in place is scale 4).
    e->setTransformation(PerspectiveMatrix::createScaling(5, 5));
    EXPECT_NE(e->getTransformedBounds().get(), cached.get());
    expectBox(e->getTransformedBounds(), {0, 0, 2, 2});
}

TEST(RenderEngineTest, OfflineImageSizeIsTruncated) {
    struct Case {
        double width, height;
        std::int32_t w, h;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{99.9, 10.5, 99, 10}, {nan, -3.7, 0, -3}, {1e12, 0, 2147483647, 0}};
    for (const Case& c : cases) {
        SizeProbe probe;
        probe.setBounds(0, 0, c.width, c.height);
        EXPECT_TRUE(probe.createOfflineImage().isNull());
        EXPECT_EQ(probe.askedWidth, c.w);
        EXPECT_EQ(probe.askedHeight, c.h);
    }
}

TEST(RenderEngineTest, StringBoundsThroughTheEmptyEnginesMetrics) {
    struct Case {
        const char16_t* text;
        double margin;
        Box expected;
    };
    // Ascent 10 + descent 2 + margin per line; 7 per character; empty lines do not count.
    const Case cases[] = {
        {u"ab\ncde", 2, {2, 14, 25, 28}},
        {u"\n\n", 2, {2, 14, 4, 0}},
        {u"ab", 0, {0, 12, 14, 12}},
        {u"", 1, {1, 13, 2, 0}},
        {u"a\r\n\rlonger\n", 0, {0, 12, 42, 24}},
    };
    const RenderEnginePtr e(new RenderEngineEmpty());
    for (const Case& c : cases) {
        const BoundingBoxPtr out(new BoundingBox());
        e->getStringBounds(lang::StringPtr(new lang::String(c.text)), c.margin, out);
        expectBox(out, c.expected);
    }
}

TEST(RenderEngineTest, StateTextOfAnEmptyEngine) {
    const RenderEnginePtr e(new RenderEngineEmpty());
    const std::string base = "class=class com.kest.map.tarnel.render.debug.RenderEngineEmpty, bounds=0, 0, 1, 1, "
                             "color=0,0,0,1, font=Arial-0-10, join=bevel, fill=even-odd, cap=";
    EXPECT_EQ(text(e->toString()),
              base + "but, quality=invalid, polyline style=normal, polyline width=1, polyline segment length=20, "
                     "border width=0");
    e->setLineCap(1);
    e->setQuality(2);
    e->setPolylineStyle(1);
    e->setPolylineWidth(2.5);
    e->setBorderWidth(0.25);
    e->setPolylineSegmentLength(7);
    EXPECT_EQ(text(e->toString()),
              base + "round, quality=low, polyline style=dashed, polyline width=2.5, polyline segment length=7, "
                     "border width=0.25");
    // The context's font scale, and values without a name.
    const RenderContextPtr context(new RenderContext());
    e->setRenderContext(context);
    e->setLineJoinAndCap(5, 5);
    e->setFillRule(1);
    e->setQuality(1);
    e->setPolylineStyle(3);
    EXPECT_EQ(text(e->toString()),
              "class=class com.kest.map.tarnel.render.debug.RenderEngineEmpty, bounds=0, 0, 1, 1, color=0,0,0,1, "
              "font=Arial-0-10, join=invalid, fill=non-zero, cap=invalid, quality=high, polyline style=invalid, "
              "polyline width=2.5, polyline segment length=7, border width=0.25");
}

TEST(RenderEngineTest, NullStateObjectsPrintAsNull) {
    const RenderEnginePtr e(new RenderEngine());
    e->setColor(RenderColorPtr());
    e->setFont(RenderFontPtr());
    const std::string t = text(e->toString());
    EXPECT_NE(t.find("color=null, font=null, join="), std::string::npos) << t;
}

TEST(RenderEngineTest, EveryDrawingOperationAndMetricOfTheBaseIsNotImplemented) {
    const RenderEnginePtr e(new RenderEngine());
    const lang::StringPtr t = s("x");
    const std::function<void()> calls[] = {
        [&] { e->getFontAscent(); },
        [&] { e->getFontDescent(); },
        [&] { e->getFontWidth(t); },
        [&] { e->getFontWidth(u'x'); },
        [&] { e->clear(); },
        [&] { e->renderLine(0, 0, 1, 1); },
        [&] { e->renderRectangle(0, 0, 1, 1); },
        [&] { e->renderFilledRectangle(0, 0, 1, 1); },
        [&] { e->renderEllipse(0, 0, 1, 1); },
        [&] { e->renderFilledEllipse(0, 0, 1, 1); },
        [&] { e->renderRoundRect(0, 0, 1, 1, 1, 1); },
        [&] { e->renderFilledRoundRect(0, 0, 1, 1, 1, 1); },
        [&] { e->renderString(t, 0, 0); },
        [&] { e->renderStringBorder(t, 0, 0); },
        [&] { e->renderRotatedString(t, 0, 0, 1); },
        [&] { e->renderRotatedStringBorder(t, 0, 0, 1); },
        [&] { e->renderGeometry(DoubleGeometryPtr()); },
        [&] { e->renderGeometryOutline(DoubleGeometryPtr()); },
        [&] { e->renderImage(RenderImagePtr(), 0, 0); },
        [&] { e->getStringBounds(t, 0, BoundingBoxPtr(new BoundingBox())); },
    };
    int index = 0;
    for (const auto& call : calls) {
        SCOPED_TRACE(index++);
        try {
            call();
            ADD_FAILURE() << "no throw";
        } catch (const char* what) {
            EXPECT_STREQ(what, "NOT IMPLEMENTED");
        }
    }
    // The frame hooks do nothing.
    e->beginFrame();
    e->endFrame();
    e->flush();
}

TEST(RenderEngineTest, CopySharesTheStateObjects) {
    const RenderEnginePtr e(new RenderEngine());
    const RenderColorPtr red(new RenderColor(1.0f, 0.0f, 0.0f));
    const RenderFontPtr font(new RenderFont(s("Serif"), 1, 12));
    const PerspectiveMatrixPtr m = PerspectiveMatrix::createScaling(2, 2);
    e->setColor(red);
    e->setFont(font);
    e->setTransformation(m);
    e->setPolylineWidth(3);
    const BoundingBoxPtr cached = e->getTransformedBounds();
    const RenderEnginePtr copy(lang::ObjectPtr(e->newCopy()));
    EXPECT_EQ(copy->getColor().get(), red.get());
    EXPECT_EQ(copy->getBounds().get(), e->getBounds().get());
    EXPECT_EQ(copy->getTransformation().get(), m.get());
    EXPECT_EQ(copy->getTransformedBounds().get(), cached.get());
    EXPECT_NE(text(copy->toString()).find("font=Serif-1-12"), std::string::npos);
    EXPECT_NE(text(copy->toString()).find("polyline width=3"), std::string::npos);
    // The engine keeps the caller's objects: a change afterwards is seen.
    red->setColor(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(text(e->getColor()->toString()), "0,1,0,1");
}

TEST(RenderEngineTest, ExtensionInterfacesAndTheirNames) {
    EXPECT_EQ(text(RenderEngineExtMapRenderable::classInfo()->toString()),
              "interface com.kest.map.tarnel.render.RenderEngineExtMapRenderable");
    EXPECT_EQ(text(RenderEngineExt3D::classInfo()->toString()), "interface com.kest.map.tarnel.render.RenderEngineExt3D");
    EXPECT_EQ(text(RenderEngineExtLoad::classInfo()->toString()),
              "interface com.kest.map.tarnel.render.RenderEngineExtLoad");
    EXPECT_EQ(text(OfflineRenderImage::classInfo()->toString()), "interface com.kest.map.tarnel.render.OfflineRenderImage");
    // No engine of the library offers them.
    const lang::ObjectPtr e(new RenderEngineEmpty());
    EXPECT_FALSE(lang::Object::instanceOf(e, RenderEngineExt3D::classInfo().get()));
    EXPECT_FALSE(lang::Object::instanceOf(e, RenderEngineExtLoad::classInfo().get()));
    EXPECT_FALSE(lang::Object::instanceOf(e, RenderEngineExtMapRenderable::classInfo().get()));
}

}  // namespace
