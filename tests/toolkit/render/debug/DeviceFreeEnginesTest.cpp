#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "debug/Debug.h"
#include "sdf/parser/SDFParser.h"
#include "support/CapturingLogWriter.h"
#include "support/StdoutCapture.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/gui/TypeMappings.h"
#include "toolkit/render/BufferedRenderImage.h"
#include "toolkit/render/debug/RenderEngineDebug.h"
#include "toolkit/render/debug/RenderEngineEmpty.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace lang = tolv::base::java::lang;
using com::kest::debug::Debug;
using com::kest::map::tarnel::geo::BoundingBox;
using com::kest::map::tarnel::geo::BoundingBoxPtr;
using com::kest::map::tarnel::geo::DoubleGeometry;
using com::kest::map::tarnel::geo::DoubleGeometryPtr;
using com::kest::map::tarnel::gui::TypeMappings;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using com::kest::map::tarnel::util::sdf::SDFUtil;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::parser::SDFParser;
using com::kest::sdf::parser::SDFParserPtr;
using namespace com::kest::map::tarnel::render;
using namespace com::kest::map::tarnel::render::debug;

namespace {

lang::StringPtr s(const char* text) { return lang::String::fromUTF8(text); }
SDFNodePtr parsed(const char* sdf) { return SDFParserPtr(new SDFParser())->parseText(s(sdf)); }

RenderEnginePtr engineOf(bool debugEngine) {
    return debugEngine ? RenderEnginePtr(new RenderEngineDebug()) : RenderEnginePtr(new RenderEngineEmpty());
}

class DeviceFreeEnginesTest : public ::testing::TestWithParam<bool> {};

TEST_P(DeviceFreeEnginesTest, InitSetsTheBounds) {
    struct Case {
        const char* sdf;
        double width, height;
    };
    const Case cases[] = {{"other = \"1\"", 500, 500}, {"renderWidth = \"320\" renderHeight = \"240\"", 320, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdf);
        velmo::test::StdoutCapture quiet;
        const RenderEnginePtr e = engineOf(GetParam());
        e->init(parsed(c.sdf), StreamLocatorPtr());
        const BoundingBoxPtr b = e->getBounds();
        EXPECT_EQ(b->x, 0.0);
        EXPECT_EQ(b->y, 0.0);
        EXPECT_EQ(b->width, c.width);
        EXPECT_EQ(b->height, c.height);
    }
}

TEST_P(DeviceFreeEnginesTest, ColourAndFontAreNotStoredAndMetricsAreFixed) {
    velmo::test::StdoutCapture quiet;
    const RenderEnginePtr e = engineOf(GetParam());
    e->setColor(RenderColor::RED());
    e->setFont(RenderFontPtr(new RenderFont(s("Serif"), 1, 20)));
    EXPECT_EQ(e->getColor().get(), RenderColor::BLACK().get());
    EXPECT_NE(std::string(e->toString()->toUTF8()).find("font=Arial-0-10,"), std::string::npos);
    EXPECT_EQ(e->getFontAscent(), 10.0);
    EXPECT_EQ(e->getFontDescent(), 2.0);
    EXPECT_EQ(e->getFontWidth(s("abcd")), 28.0);
    EXPECT_EQ(e->getFontWidth(u'x'), 7.0);
    const BoundingBoxPtr out(new BoundingBox());
    e->getStringBounds(s("ab"), 0, out);
    EXPECT_EQ(out->width, 14.0);
    EXPECT_EQ(out->height, 12.0);
}

TEST_P(DeviceFreeEnginesTest, MadeThroughTheTypeTable) {
    velmo::test::StdoutCapture quiet;
    const char* type = GetParam() ? "debug" : "empty";
    const lang::ClassPtr expected = GetParam() ? RenderEngineDebug::classInfo() : RenderEngineEmpty::classInfo();
    const std::string sdf = std::string("type = \"") + type + "\" renderWidth = \"64\"";
    const lang::ObjectPtr made = SDFUtil::createInstance(parsed(sdf.c_str()), StreamLocatorPtr(),
                                                         RenderEngine::classInfo().get(),
                                                         TypeMappings::getRenderEngineTypes());
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(made->getClass().get(), expected.get());
    EXPECT_EQ(RenderEnginePtr(made)->getBounds()->width, 64.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, DeviceFreeEnginesTest, ::testing::Values(false, true),
                         [](const auto& param) { return std::string(param.param ? "Debug" : "Empty"); });

TEST(DeviceFreeEnginesTypeTest, OtherBindingsEnginesAreUnknownTypes) {
    try {
        SDFUtil::createInstance(parsed("type = \"render2D\""), StreamLocatorPtr(), RenderEngine::classInfo().get(),
                                TypeMappings::getRenderEngineTypes());
        ADD_FAILURE() << "no throw";
    } catch (const lang::ExceptionPtr& e) {
        const std::string message = e->getMessage()->toUTF8();
        EXPECT_NE(message.find("unknown type \"render2D"), std::string::npos) << message;
    }
}

TEST(RenderEngineDebugTest, PrintsOneLinePerCall) {
    const RenderEnginePtr e(new RenderEngineDebug());
    const DoubleGeometryPtr g(new DoubleGeometry());
    g->startLine(1, 2);
    g->lineTo(3.5, 4);
    const lang::ObjectPtr image(new BufferedRenderImage(1, 1));
    RenderEngineDebug& debugEngine = static_cast<RenderEngineDebug&>(*e);
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    // Numbers as the runtime prints doubles: six decimals with trailing zeros and "." removed.
    const Case cases[] = {
        {[&] { e->clear(); }, "clear()"},
        {[&] { e->setColor(RenderColor::BLUE()); }, "setColor(0,0,1,1)"},
        {[&] { e->setColor(RenderColorPtr()); }, "setColor(null)"},
        {[&] { e->renderLine(0, 0, 10, 5); }, "renderLine(0,0,10,5)"},
        {[&] { e->renderRectangle(1.5, -2, 3, 4.25); }, "renderRectangle(1.5,-2,3,4.25)"},
        {[&] { e->renderFilledRectangle(1, 2, 3, 4); }, "renderFilledRectangle(1,2,3,4)"},
        {[&] { e->renderEllipse(1, 2, 3, 4); }, "renderEllipse(1,2,3,4)"},
        {[&] { e->renderFilledEllipse(1, 2, 3, 4); }, "renderFilledEllipse(1,2,3,4)"},
        {[&] { e->setFont(RenderFontPtr(new RenderFont(s("Serif"), 3, 12))); }, "setFont(Serif-3-12)"},
        {[&] { e->getFontAscent(); }, "getFontAscent()"},
        {[&] { e->getFontDescent(); }, "getFontDescent()"},
        {[&] { e->getFontWidth(u'q'); }, "getFontWidth(q)"},
        {[&] { e->getFontWidth(s("word")); }, "getFontWidth(word)"},
        {[&] { e->renderFilledRoundRect(1, 2, 3, 4, 5, 6); }, "renderFilledRoundRect(1,2,3,4,5,6)"},
        {[&] { e->renderRoundRect(1, 2, 3, 4, 0.5, 6); }, "renderRoundRect(1,2,3,4,0.5,6)"},
        {[&] { e->renderString(s("Main St"), 1, 2); }, "renderString(Main St,1,2)"},
        {[&] { e->renderString(lang::StringPtr(), 1, 2); }, "renderString(null,1,2)"},
        {[&] { e->renderRotatedString(s("t"), 1, 2, 0.125); }, "renderRotatedString(t,1,2,0.125)"},
        {[&] { e->renderStringBorder(s("t"), 1, 2); }, "renderStringBorder(t,1,2)"},
        {[&] { e->renderRotatedStringBorder(s("t"), 1, 2, -1); }, "renderRotatedStringBorder(t,1,2,-1)"},
        {[&] { e->renderImage(RenderImagePtr(image), 1, 2); }, "renderImage(image,1,2,listener)"},
        {[&] { e->renderGeometry(g); }, "renderGeometry(l 1 2 3.5 4 )"},
        {[&] { e->renderGeometryOutline(g); }, "renderGeometryOutline(l 1 2 3.5 4 )"},
        {[&] { e->renderGeometry(DoubleGeometryPtr()); }, "renderGeometry(null)"},
        {[&] { debugEngine.renderPolyline(lang::ObjectPtr(g)); }, "renderPolyline(l 1 2 3.5 4 )"},
        {[&] { debugEngine.renderPolylineBorder(lang::ObjectPtr(g)); }, "renderPolylineBorder(l 1 2 3.5 4 )"},
        {[&] { debugEngine.renderPolygon(lang::ObjectPtr(g)); }, "renderPolygon(l 1 2 3.5 4 )"},
        {[&] { debugEngine.renderPolygonBorder(lang::ObjectPtr()); }, "renderPolygonBorder(null)"},
        // State operations print nothing.
        {[&] { e->setPolylineWidth(3); e->setBounds(0, 0, 5, 5); e->setLineCap(1); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        velmo::test::StdoutCapture capture;
        c.call();
        EXPECT_EQ(capture.text(), c.line[0] == '\0' ? std::string() : std::string(c.line) + "\n");
    }
}

TEST(RenderEngineDebugTest, FontLineUsesTheContextsScale) {
    const RenderEnginePtr e(new RenderEngineDebug());
    const RenderContextPtr context(new RenderContext());
    e->setRenderContext(context);
    velmo::test::StdoutCapture capture;
    e->setFont(RenderFont::DEFAULT_FONT());
    EXPECT_EQ(capture.text(), "setFont(Arial-0-10)\n");
}

TEST(RenderEngineDebugTest, StringBoundsPrintsTheMetricLines) {
    const RenderEnginePtr e(new RenderEngineDebug());
    velmo::test::StdoutCapture capture;
    e->getStringBounds(s("ab\ncde"), 0, BoundingBoxPtr(new BoundingBox()));
    EXPECT_EQ(capture.text(), "getFontWidth(ab)\ngetFontWidth(cde)\ngetFontAscent()\ngetFontDescent()\n");
}

TEST(RenderEngineDebugTest, CreateIsLoggedOncePerEngine) {
    const velmo::test::CapturingLogWriterPtr log = velmo::test::CapturingLogWriter::install();
    const RenderEnginePtr first(new RenderEngineDebug());
    const RenderEnginePtr copy(lang::ObjectPtr(first->newCopy()));
    const RenderEnginePtr second(new RenderEngineDebug());
    EXPECT_EQ(log->messages(), (std::vector<std::string>{"CREATE!", "CREATE!"}));
    EXPECT_EQ(log->entries()[0].level, 3);
    Debug::infoEnabled = false;
    const RenderEnginePtr quiet(new RenderEngineDebug());
    EXPECT_EQ(log->messages().size(), 2u);
    // The copy writes to the same stream.
    velmo::test::StdoutCapture capture;
    copy->clear();
    EXPECT_EQ(capture.text(), "clear()\n");
}

}  // namespace
