#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "toolkit/render/RenderColor.h"
#include "toolkit/render/RenderFont.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::render::RenderColor;
using com::kest::map::tarnel::render::RenderFont;
using com::kest::map::tarnel::render::RenderFontPtr;

namespace {

RenderFontPtr font(const char* name, std::int32_t style, std::int32_t size) {
    return RenderFontPtr(new RenderFont(name == nullptr ? lang::StringPtr() : lang::String::fromUTF8(name), style, size));
}

}  // namespace

TEST(RenderFontTest, SizeAtScaleRoundsInFloat) {
    struct Case {
        std::int32_t size;
        double scale;
        std::int32_t expected;
    };
    // floor(size * scale + 0.5) by hand, the product and the sum in float.
    const Case cases[] = {
        {10, 1.0, 10},
        {10, 1.5, 15},
        {10, 0.25, 3},   // 2.5 rounds up
        {10, -0.25, -2}, // -2.5 rounds up too
        {10, 0.0, 0},
        {7, 0.1, 1},
        {std::numeric_limits<std::int32_t>::max(), 2.0, std::numeric_limits<std::int32_t>::max()},
        {10, -1e300, std::numeric_limits<std::int32_t>::min()},
        {10, std::nan(""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " at " + std::to_string(c.scale));
        EXPECT_EQ(font("Arial", 0, c.size)->getSize(c.scale), c.expected);
    }
}

TEST(RenderFontTest, FieldsAndTexts) {
    const RenderFontPtr f = font("Arial", 3, 12);
    EXPECT_TRUE(f->getName()->equals("Arial"));
    EXPECT_EQ(f->getStyle(), 3);
    EXPECT_EQ(std::string(f->toString(2.0)->toUTF8()), "Arial-3-24");
    EXPECT_EQ(std::string(f->toString(1.0)->toUTF8()), "Arial-3-12");
    // Without a scale the text is Object's.
    const std::string plain = f->toString()->toUTF8();
    EXPECT_EQ(plain.rfind("com.kest.map.tarnel.render.RenderFont@", 0), 0u) << plain;
    EXPECT_EQ(std::string(font(nullptr, 0, 1)->toString(1.0)->toUTF8()), "null-0-1");

    const RenderFontPtr copy(f->clone());
    EXPECT_NE(copy.get(), f.get());
    EXPECT_EQ(std::string(copy->toString(2.0)->toUTF8()), "Arial-3-24");
}

TEST(RenderFontTest, DefaultFontIsOneSharedArial10) {
    EXPECT_EQ(std::string(RenderFont::DEFAULT_FONT()->toString(1.0)->toUTF8()), "Arial-0-10");
    EXPECT_EQ(RenderFont::DEFAULT_FONT().get(), RenderFont::DEFAULT_FONT().get());
}

TEST(RenderFontTest, Equality) {
    const RenderFontPtr f = font("Arial", 0, 10);
    EXPECT_TRUE(f->equals(font("Arial", 0, 10)));
    EXPECT_TRUE(f->equals(RenderFont::DEFAULT_FONT()));
    EXPECT_FALSE(f->equals(font("arial", 0, 10)));
    EXPECT_FALSE(f->equals(font("Arial", 1, 10)));
    EXPECT_FALSE(f->equals(font("Arial", 0, 11)));
    EXPECT_FALSE(f->equals(font(nullptr, 0, 10)));
    EXPECT_FALSE(font(nullptr, 0, 10)->equals(f));
    EXPECT_TRUE(font(nullptr, 0, 10)->equals(font(nullptr, 0, 10)));
    EXPECT_FALSE(f->equals(lang::ObjectPtr()));
    EXPECT_FALSE(f->equals(RenderColor::BLACK()));
    EXPECT_FALSE(f->equals(lang::String::fromUTF8("Arial")));
}
