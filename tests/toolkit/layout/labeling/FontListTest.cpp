#include "toolkit/layout/labeling/FontList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Failures.h"
#include "support/RuntimeText.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/layout/labeling/FontEntry.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"

namespace labeling = com::kest::map::tarnel::layout::labeling;
namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::layout::street::transform::LinearPointTransformation;
using com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr;
using com::kest::map::tarnel::render::RenderFont;
using com::kest::map::tarnel::render::RenderFontPtr;
using labeling::FontEntry;
using labeling::FontEntryPtr;
using labeling::FontList;
using labeling::FontListPtr;
using velmo::test::parsedText;
using velmo::test::utf8;

namespace {

DrawPointTransformationPtr atScale(double scaledPpu) {
    const DrawPointTransformationPtr t(new LinearPointTransformation());
    t->scaledPpu = scaledPpu;
    return t;
}

// "name/style/size", or "none".
std::string fontText(const RenderFontPtr& f) {
    if (f.isNull()) return "none";
    return utf8(f->getName()) + "/" + std::to_string(f->getStyle()) + "/" + std::to_string(f->getSize(1.0));
}

// Each entry as "size min..max" ("any" without range).
std::vector<std::string> entryTexts(const FontListPtr& list) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < list->entries->size; ++i) {
        const FontEntryPtr e(list->entries->array->data[i]);
        std::string range = "any";
        if (!e->size.isNull()) range = utf8(lang::Double::toString(e->size->min)) + ".." + utf8(lang::Double::toString(e->size->max));
        out.push_back(std::to_string(e->font->getSize(1.0)) + " " + range);
        EXPECT_TRUE(e->ppu.isNull());
    }
    return out;
}

std::string failureOfList(const std::string& sdf) {
    return velmo::test::failureOf<lang::ExceptionPtr>([&] { FontListPtr(new FontList(parsedText(sdf))); });
}

}  // namespace

// The series of the three worked examples; "1.797693e308" stands for the largest double, whose
// runtime text is its %.6f form.
TEST(FontListTest, FontAutoSeriesGivesRangesAndPicksTheFirstMatch) {
    const std::string largest = utf8(lang::Double::toString(lang::Double::MAX_VALUE));
    struct Pick {
        double value;
        int size;  // 0: no font
    };
    struct Case {
        const char* sdf;
        std::vector<std::string> entries;
        std::vector<Pick> picks;
    };
    const Case cases[] = {
        {"fontAuto = { minSize = \"8\" maxSize = \"12\" stepSize = \"2\" font = \"Sans,30,b\" }",
         {"8 0..8", "10 8..10", "12 10.." + largest},
         {{8, 8}, {9, 10}, {10, 10}, {100, 12}, {-1, 0}, {0, 8}}},
        // 13 - 8 is no multiple of 2: the last range starts at 11, inside 12's; 12 wins there.
        {"fontAuto = { minSize = \"8\" maxSize = \"13\" stepSize = \"2\" font = \"Sans,30,b\" }",
         {"8 0..8", "10 8..10", "12 10..12", "13 11.." + largest},
         {{11.5, 12}, {12, 12}, {12.5, 13}, {10.5, 12}}},
        // Bounds halved: 8 serves up to 4.
        {"fontAuto = { minSize = \"8\" maxSize = \"12\" stepSize = \"2\" widthScale = \"2.0\" font = \"Sans,30,b\" }",
         {"8 0..4", "10 4..5", "12 5.." + largest},
         {{4, 8}, {4.5, 10}, {9, 12}}},
        // stepSize defaults to 1.
        {"fontAuto = { minSize = \"8\" maxSize = \"10\" font = \"Sans,30,b\" }",
         {"8 0..8", "9 8..9", "10 9.." + largest},
         {{8.5, 9}}},
        {"fontAuto = { minSize = \"9\" maxSize = \"9\" font = \"Sans,30,b\" }", {"9 any"}, {{-1000, 9}, {1e9, 9}}},
        {"fontAuto = { minSize = \"9\" maxSize = \"8\" font = \"Sans,30,b\" }", {}, {{9, 0}, {8, 0}}},
    };
    for (const Case& c : cases) {
        const FontListPtr list(new FontList(parsedText(c.sdf)));
        EXPECT_EQ(entryTexts(list), c.entries) << c.sdf;
        for (const Pick& p : c.picks) {
            const RenderFontPtr f = list->getFont(p.value, atScale(1.0));
            EXPECT_EQ(fontText(f), p.size == 0 ? "none" : "Sans/1/" + std::to_string(p.size)) << c.sdf << " " << p.value;
        }
    }
}

TEST(FontListTest, FontListEntriesWithSizeAndScaleRanges) {
    const FontListPtr list(new FontList(parsedText(
        "fontList = [ { size = \"0 10\" ppu = \"2 4\" font = \"Near,20\" } { size = \"0 10\" font = \"Small,9\" } "
        "{ font = \"Big,14,b\" } ]")));
    ASSERT_EQ(list->entries->size, 3);
    struct Case {
        double size, ppu;
        const char* font;
    };
    const Case cases[] = {
        {5, 3, "Near/0/20"},   {5, 2, "Near/0/20"}, {5, 4, "Near/0/20"},  {10, 3, "Near/0/20"},
        {5, 1.5, "Small/0/9"}, {5, 5, "Small/0/9"}, {0, 4.1, "Small/0/9"}, {10.5, 3, "Big/1/14"},
        {-1, 3, "Big/1/14"},
    };
    for (const Case& c : cases) EXPECT_EQ(fontText(list->getFont(c.size, atScale(c.ppu))), c.font) << c.size << " " << c.ppu;
}

TEST(FontListTest, PlainFontAndSetFontServeEverySize) {
    const FontListPtr list(new FontList(parsedText("font = \"Serif,11,i\"")));
    EXPECT_EQ(fontText(list->getFont(-5, atScale(100))), "Serif/2/11");
    EXPECT_EQ(fontText(list->getFont(1e300, atScale(-1))), "Serif/2/11");
    // setFont replaces what the list held.
    const FontListPtr series(new FontList(parsedText("fontAuto = { minSize = \"8\" maxSize = \"12\" font = \"Sans,9\" }")));
    series->setFont(RenderFontPtr(new RenderFont(lang::String::fromUTF8("Mono"), 0, 7)));
    EXPECT_EQ(entryTexts(series), std::vector<std::string>{"7 any"});
    EXPECT_EQ(fontText(series->getFont(100, atScale(1))), "Mono/0/7");
    // "fontList" comes before "fontAuto" and "font".
    const FontListPtr first(new FontList(parsedText(
        "font = \"A,1\" fontAuto = { minSize = \"8\" maxSize = \"12\" font = \"B,9\" } fontList = [ { font = \"C,5\" } ]")));
    EXPECT_EQ(entryTexts(first), std::vector<std::string>{"5 any"});
    const FontListPtr second(new FontList(parsedText("font = \"A,1\" fontAuto = { minSize = \"8\" maxSize = \"8\" font = \"B,9\" }")));
    EXPECT_EQ(fontText(second->getFont(0, atScale(1))), "B/0/8");
}

TEST(FontListTest, ConfigurationFaultsFailWithTheirTexts) {
    struct Case {
        const char* sdf;
        const char* failure;
    };
    const Case cases[] = {
        {"size = \"3\"", "In SDFNodeBase '': no valid font description in >font< (<string>:1)"},
        // A vector element is named parent "." key "." "[" index "]" by the configuration tree.
        {"fontList = [ { font = \"A,1\" } { size = \"1 2\" } ]",
         "In SDFNodeBase '.fontList.[1]': no font defined (<string>:1)"},
        {"fontAuto = { minSize = \"8\" maxSize = \"12\" stepSize = \"0\" font = \"A,1\" }",
         "In SDFNodeBase 'fontAuto': stepSize must be positive (<string>:1)"},
        {"fontAuto = { minSize = \"8\" maxSize = \"12\" stepSize = \"-2\" font = \"A,1\" }",
         "In SDFNodeBase 'fontAuto': stepSize must be positive (<string>:1)"},
        // 1 + 4096 steps: 4097 sizes; near the int limit the steps are counted without overflow.
        {"fontAuto = { minSize = \"0\" maxSize = \"4096\" font = \"A,1\" }",
         "In SDFNodeBase 'fontAuto': too many font sizes (<string>:1)"},
        {"fontAuto = { minSize = \"-2147483648\" maxSize = \"2147483647\" stepSize = \"2147483647\" font = \"A,1\" }",
         "<no exception>"},
        {"fontAuto = { minSize = \"1\" maxSize = \"2147483647\" stepSize = \"100000\" font = \"A,1\" }",
         "In SDFNodeBase 'fontAuto': too many font sizes (<string>:1)"},
    };
    for (const Case& c : cases) EXPECT_EQ(failureOfList(c.sdf), c.failure) << c.sdf;
    // 4096 sizes are still allowed: 0, 1, ... 4095.
    const FontListPtr most(new FontList(parsedText("fontAuto = { minSize = \"0\" maxSize = \"4095\" font = \"A,1\" }")));
    EXPECT_EQ(most->entries->size, 4096);
}

TEST(FontListTest, FontEntryReadsRangesAndSetSizeReplacesTheRange) {
    const FontEntryPtr e(new FontEntry());
    e->init(parsedText("size = \"2 6\" ppu = \"0.5 1.5\" font = \"A,3\""));
    EXPECT_EQ(e->size->min, 2.0);
    EXPECT_EQ(e->size->max, 6.0);
    EXPECT_EQ(e->ppu->min, 0.5);
    EXPECT_EQ(e->ppu->max, 1.5);
    EXPECT_EQ(fontText(e->font), "A/0/3");
    const auto old = e->size;
    e->setSize(1, 9);
    EXPECT_NE(e->size.get(), old.get());
    EXPECT_EQ(e->size->max, 9.0);
    const FontEntryPtr plain(new FontEntry());
    plain->init(parsedText("other = \"x\""));
    EXPECT_TRUE(plain->size.isNull());
    EXPECT_TRUE(plain->ppu.isNull());
    EXPECT_TRUE(plain->font.isNull());
}
