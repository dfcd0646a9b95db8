#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "tolv/base/java/lang/Class.h"
#include "toolkit/render/RenderColor.h"
#include "toolkit/render/RenderFont.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::render::RenderColor;
using com::kest::map::tarnel::render::RenderColorPtr;
using com::kest::map::tarnel::render::RenderFont;

namespace {

std::string text(const RenderColorPtr& c) { return c->toString()->toUTF8(); }

// The float 1/255 of bits 0x3B808081 times n, rounded to float: Python 3 with
// struct.unpack('f', struct.pack('f', n * k)), k the float of those bits.
constexpr float kGreen128 = 0.501960813999176f;

struct IntColorCase {
    std::int32_t r, g, b, a;  // a < 0: the three-int constructor
    float red, green, blue, alpha;
    std::int32_t getRed, getGreen, getBlue, getAlpha;
    const char* text;
};

}  // namespace

TEST(RenderColorTest, IntConstructorsScaleByTheByteConstant) {
    const IntColorCase cases[] = {
        {255, 128, 0, -1, 1.0f, kGreen128, 0.0f, 1.0f, 255, 128, 0, 255, "1,0.501961,0,1"},
        {255, 0, 0, 128, 1.0f, 0.0f, 0.0f, kGreen128, 255, 0, 0, 128, "1,0,0,0.501961"},
        {17, 200, 1, 0, 0.06666667014360428f, 0.7843137979507446f, 0.003921568859368563f, 0.0f, 17, 200, 1, 0,
         "0.066667,0.784314,0.003922,0"},
        // Not clamped: out-of-range ints come back as they went in.
        {-1, 300, 0, -1, -0.003921568859368563f, 1.1764706373214722f, 0.0f, 1.0f, -1, 300, 0, 255,
         "-0.003922,1.176471,0,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RenderColorPtr color(c.a < 0 ? new RenderColor(c.r, c.g, c.b) : new RenderColor(c.r, c.g, c.b, c.a));
        EXPECT_EQ(color->red, c.red);
        EXPECT_EQ(color->green, c.green);
        EXPECT_EQ(color->blue, c.blue);
        EXPECT_EQ(color->alpha, c.alpha);
        EXPECT_EQ(color->getRed(), c.getRed);
        EXPECT_EQ(color->getGreen(), c.getGreen);
        EXPECT_EQ(color->getBlue(), c.getBlue);
        EXPECT_EQ(color->getAlpha(), c.getAlpha);
        EXPECT_EQ(text(color), c.text);
    }
}

TEST(RenderColorTest, FloatConstructorsAndSetters) {
    const RenderColorPtr black(new RenderColor());
    EXPECT_EQ(text(black), "0,0,0,1");
    EXPECT_EQ(RenderColorPtr(new RenderColor(0.25f, 0.5f, 0.75f))->alpha, 1.0f);
    // A negative alpha makes the colour opaque; 0 stays transparent.
    EXPECT_EQ(RenderColorPtr(new RenderColor(0.1f, 0.2f, 0.3f, -0.5f))->alpha, 1.0f);
    EXPECT_EQ(RenderColorPtr(new RenderColor(0.1f, 0.2f, 0.3f, 0.0f))->alpha, 0.0f);

    const RenderColorPtr c(new RenderColor(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(text(c), "0.1,0.2,0.3,0.4");
    c->setARGB(2.0f, -1.0f, 0.5f, 3.0f);
    EXPECT_EQ(text(c), "-1,0.5,3,2");
    c->setColor(0.5f, 0.25f, 0.125f);
    EXPECT_EQ(text(c), "0.5,0.25,0.125,1");
    c->setColor(0.5f, 0.25f, 0.125f, 0.0f);
    EXPECT_EQ(text(c), "0.5,0.25,0.125,0");
    c->setRGBA(0, 255, 0, 0);
    EXPECT_EQ(text(c), "0,1,0,0");

    const RenderColorPtr copy(c->clone());
    EXPECT_NE(copy.get(), c.get());
    EXPECT_EQ(text(copy), "0,1,0,0");
    const RenderColorPtr constructed(new RenderColor(*c));
    EXPECT_TRUE(constructed->equals(c));
}

TEST(RenderColorTest, GettersTruncateInFloatAndSaturate) {
    struct Case {
        float component;
        std::int32_t value;
    };
    const Case cases[] = {
        {1.0f, 255},
        {0.5f, 127},   // 127.5 truncated
        {-0.5f, -127}, // toward zero
        {1.5f, 382},
        {0.999f, 254},
        {1e30f, std::numeric_limits<std::int32_t>::max()},
        {-1e30f, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<std::int32_t>::max()},
        {std::nanf(""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        // setARGB stores a negative alpha too, which the four-float constructor would replace.
        const RenderColorPtr color(new RenderColor());
        color->setARGB(c.component, c.component, c.component, c.component);
        EXPECT_EQ(color->getRed(), c.value);
        EXPECT_EQ(color->getGreen(), c.value);
        EXPECT_EQ(color->getBlue(), c.value);
        EXPECT_EQ(color->getAlpha(), c.value);
    }
}

TEST(RenderColorTest, PackedForms) {
    struct Case {
        const char* name;
        RenderColorPtr color;
        std::int32_t argb, bgra;
    };
    // Hand-packed: ARGB alpha, red, green, blue from the high byte; BGRA blue, green, red, alpha.
    // Out-of-range components spill over their neighbours (Python: (a << 24 | r << 16 | g << 8 | b)
    // & 0xffffffff, each component & 0xffffffff first).
    const Case cases[] = {
        {"red", RenderColor::RED(), -65536 /* FFFF0000 */, 0x0000FFFF},
        {"green", RenderColor::GREEN(), -16711936 /* FF00FF00 */, 0x00FF00FF},
        {"blue", RenderColor::BLUE(), -16776961 /* FF0000FF */, -16776961},
        {"white", RenderColor::WHITE(), -1, -1},
        {"black", RenderColor::BLACK(), -16777216 /* FF000000 */, 0x000000FF},
        {"transparent", RenderColorPtr(new RenderColor(0.0f, 0.0f, 0.0f, 0.0f)), 0, 0},
        {"red 1.5", RenderColorPtr(new RenderColor(1.5f, 0.0f, 0.0f)), -8519680 /* FF7E0000 */, 0x17EFF},
        {"red -1", RenderColorPtr(new RenderColor(-1.0f, 0.0f, 0.0f)), -16711680 /* FF010000 */, -65025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.color->getARGB(), c.argb);
        EXPECT_EQ(c.color->getBGRA(), c.bgra);
        EXPECT_EQ(c.color->hashCode(), c.bgra);
    }
}

TEST(RenderColorTest, EqualityAndHash) {
    const RenderColorPtr a(new RenderColor(255, 128, 0));
    const RenderColorPtr b(new RenderColor(1.0f, kGreen128, 0.0f, 1.0f));
    EXPECT_TRUE(a->equals(b));
    EXPECT_TRUE(b->equals(a));
    EXPECT_EQ(a->hashCode(), b->hashCode());
    EXPECT_FALSE(a->equals(RenderColorPtr(new RenderColor(255, 128, 0, 254))));
    EXPECT_FALSE(a->equals(RenderColorPtr(new RenderColor(255, 128, 1))));
    // The packed values agree while the floats differ: not equal.
    EXPECT_FALSE(RenderColor::RED()->equals(RenderColorPtr(new RenderColor(1.001f, 0.0f, 0.0f))));
    EXPECT_EQ(RenderColor::RED()->getARGB(), RenderColorPtr(new RenderColor(1.001f, 0.0f, 0.0f))->getARGB());
    EXPECT_FALSE(a->equals(lang::ObjectPtr()));
    EXPECT_FALSE(RenderColor::BLACK()->equals(lang::String::fromUTF8("0,0,0,1")));
    EXPECT_FALSE(RenderColor::BLACK()->equals(RenderFont::DEFAULT_FONT()));
}

TEST(RenderColorTest, SharedConstants) {
    struct Case {
        const char* name;
        const RenderColorPtr& (*get)();
        const char* text;
    };
    const Case cases[] = {
        {"RED", &RenderColor::RED, "1,0,0,1"},       {"GREEN", &RenderColor::GREEN, "0,1,0,1"},
        {"BLUE", &RenderColor::BLUE, "0,0,1,1"},     {"WHITE", &RenderColor::WHITE, "1,1,1,1"},
        {"BLACK", &RenderColor::BLACK, "0,0,0,1"},   {"YELLOW", &RenderColor::YELLOW, "1,1,0,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(c.get()), c.text);
        // One object for the life of the program.
        EXPECT_EQ(c.get().get(), c.get().get());
        EXPECT_TRUE(c.get()->getClass()->getName()->equals("com.kest.map.tarnel.render.RenderColor"));
    }
}
