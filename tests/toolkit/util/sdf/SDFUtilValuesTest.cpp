#include <gtest/gtest.h>

#include <string>

#include "sdf/parser/SDFParser.h"
#include "support/Failures.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::geo::Interval;
using com::kest::map::tarnel::geo::IntervalPtr;
using com::kest::map::tarnel::geo::OffsetInt;
using com::kest::map::tarnel::geo::OffsetIntPtr;
using com::kest::map::tarnel::render::RenderColor;
using com::kest::map::tarnel::render::RenderColorPtr;
using com::kest::map::tarnel::render::RenderFont;
using com::kest::map::tarnel::render::RenderFontPtr;
using com::kest::map::tarnel::util::sdf::SDFUtil;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::parser::SDFParser;
using com::kest::sdf::parser::SDFParserPtr;

namespace {

lang::StringPtr text(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }

SDFNodePtr parse(const std::string& s) { return SDFParserPtr(new SDFParser())->parseText(text(s)); }

std::string fontText(const RenderFontPtr& f) {
    if (f.isNull()) return "(null)";
    return std::string(f->getName()->toUTF8()) + "/" + std::to_string(f->getStyle()) + "/" +
           std::to_string(f->getSize(1.0));
}

}  // namespace

TEST(SDFUtilValuesTest, Colours) {
    const SDFNodePtr n = parse("c = \"red\" none = \"no\" nums = \"1, 2, 3\" list = [ \"blue\" ] sub = { a = \"1\" }");
    const RenderColorPtr fallback(new RenderColor(9, 9, 9, 9));
    EXPECT_EQ(SDFUtil::getColor(n, text("c")).get(), RenderColor::RED().get());
    EXPECT_EQ(SDFUtil::getColor(n, text("c"), fallback).get(), RenderColor::RED().get());
    EXPECT_TRUE(SDFUtil::getColor(n, text("nums"))->equals(lang::ObjectPtr(new RenderColor(1, 2, 3, 255))));
    EXPECT_EQ(SDFUtil::getColor(n, text("list"), fallback).get(), RenderColor::BLUE().get());
    // Present but no colour: null, not the default.
    EXPECT_TRUE(SDFUtil::getColor(n, text("none"), fallback).isNull());
    EXPECT_EQ(SDFUtil::getColor(n, text("gone"), fallback).get(), fallback.get());
    // Thrown as is, with its lone double quote.
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { SDFUtil::getColor(n, text("gone")); }), "property 'gone\" not found");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { SDFUtil::getColor(n, text("sub"), fallback); }),
              "In SDFNodeBase '': can not parse >a = \"1\"\n< as color (<string>:1)");
}

TEST(SDFUtilValuesTest, Fonts) {
    const SDFNodePtr n = parse(
        "t = \"Arial,12,b\" plain = { family = \"Sans\" size = \"9\" } bold = { family = \"Sans\" size = \"9\" "
        "bold = \"true\" italics = \"true\" } nosize = { family = \"Sans\" } list = [ \"Arial,1\" ] bad = \"Arial\"");
    const RenderFontPtr fallback(new RenderFont(text("Fallback"), 0, 1));
    struct Case {
        const char* key;
        const char* font;
    };
    const Case cases[] = {
        {"t", "Arial/1/12"}, {"plain", "Sans/0/9"}, {"bold", "Sans/3/9"}, {"gone", "Fallback/0/1"},
    };
    for (const Case& c : cases) EXPECT_EQ(fontText(SDFUtil::getFont(n, text(c.key), fallback)), c.font) << c.key;
    EXPECT_EQ(fontText(SDFUtil::getFont(n, text("t"))), "Arial/1/12");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { SDFUtil::getFont(n, text("gone")); }),
              "In SDFNodeBase '': no valid font description in >gone< (<string>:1)");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { SDFUtil::getFont(n, text("list"), fallback); }),
              "In SDFNodeBase '': property 'list' is not atomic (<string>:1)");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { SDFUtil::getFont(n, text("nosize"), fallback); }),
              "In SDFNodeBase 'nosize': property 'size' not found (<string>:1)");
    EXPECT_EQ(velmo::test::failureOf<lang::ExceptionPtr>([&] { SDFUtil::getFont(n, text("bad"), fallback); }),
              "In SDFNodeBase '': no font size given (<string>:1)");
}

TEST(SDFUtilValuesTest, IntervalsAndOffsets) {
    const SDFNodePtr n = parse(
        "i = \"1 2\" empty = \"\" o = \"3,-4\" shiftX = \"1\" bothX = \"7\" bothY = \"8\" badX = \"x\"");
    const IntervalPtr fallbackInterval(new Interval(5, 6));
    const IntervalPtr i = SDFUtil::getInterval(n, text("i"), fallbackInterval);
    EXPECT_EQ(i->min, 1.0);
    EXPECT_EQ(i->max, 2.0);
    EXPECT_TRUE(SDFUtil::getInterval(n, text("empty"), fallbackInterval).isNull());
    EXPECT_EQ(SDFUtil::getInterval(n, text("gone"), fallbackInterval).get(), fallbackInterval.get());

    const OffsetIntPtr fallback(new OffsetInt(5, 6));
    struct Case {
        const char* key;
        bool withDefault;
        const char* offset;  // "(null)" for none
    };
    const Case cases[] = {
        {"o", false, "dx:3 dy:-4"},     {"o", true, "dx:3 dy:-4"},       {"shift", false, "(null)"},
        {"shift", true, "dx:1 dy:6"},   {"both", false, "dx:7 dy:8"},    {"gone", true, "dx:5 dy:6"},
        {"gone", false, "(null)"},      {"bad", false, "(null)"},
    };
    for (const Case& c : cases) {
        const OffsetIntPtr o = SDFUtil::getOffset(n, text(c.key), c.withDefault ? fallback : OffsetIntPtr());
        EXPECT_EQ(o.isNull() ? std::string("(null)") : std::string(o->toString()->toUTF8()), c.offset)
            << c.key << " " << c.withDefault;
    }
    // With a default, a present value that is no int fails with the getter's error.
    EXPECT_NE(velmo::test::failureOf<lang::ExceptionPtr>([&] { SDFUtil::getOffset(n, text("bad"), fallback); }).find("Could not parse int value from 'x'"),
              std::string::npos);
}
