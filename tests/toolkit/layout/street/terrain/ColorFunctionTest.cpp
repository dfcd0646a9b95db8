#include <gtest/gtest.h>

#include "toolkit/layout/street/terrain/ContourColorFunction.h"
#include "toolkit/layout/street/terrain/GradientColorFunction.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace terrain = com::kest::map::tarnel::layout::street::terrain;
using com::kest::map::tarnel::render::RenderColor;
using com::kest::map::tarnel::render::RenderColorPtr;

terrain::GradientColorFunctionPtr gradient(const char* text) {
    terrain::GradientColorFunctionPtr f = new terrain::GradientColorFunction();
    f->setGradient(lang::String::fromUTF8(text));
    return f;
}

// Red, green and blue of the function at e, starting from a colour with alpha 0.25.
struct Rgb {
    float r, g, b;
};
Rgb colorAt(const terrain::ColorFunctionPtr& f, float e) {
    RenderColorPtr out = new RenderColor(0.9f, 0.8f, 0.7f, 0.25f);
    f->getColor(e, out);
    EXPECT_EQ(out->alpha, 0.25f) << "alpha must stay as it was";
    return {out->red, out->green, out->blue};
}

// Expected values by hand: linear interpolation between the stops; components without "." on
// the scale 0..255 (128 / 255 = 0.5019608, 1 / 255 = 0.0039216), clamped to 0..1.
TEST(GradientColorFunctionTest, InterpolatesBetweenStopsAndClampsAtTheEnds) {
    struct Case {
        const char* text;
        float e;
        Rgb expected;
    } cases[] = {
        {"0 0 0 0, 100 255 255 255", 50.0f, {0.5f, 0.5f, 0.5f}},
        {"0 0 0 0, 100 255 255 255", -10.0f, {0.0f, 0.0f, 0.0f}},
        {"0 0 0 0, 100 255 255 255", 100.0f, {1.0f, 1.0f, 1.0f}},
        {"0 0 0 0, 100 255 255 255", 500.0f, {1.0f, 1.0f, 1.0f}},
        {"0 0 0 0, 100 255 255 255", 0.0f, {0.0f, 0.0f, 0.0f}},
        // the four delimiters mixed; a quarter of the way from the first stop to the second
        {"0:0,0 0\n100,255:255 255", 25.0f, {0.25f, 0.25f, 0.25f}},
        // three stops: 150 lies half way between the second and the third
        {"0 0 0 0 100 255 0 0 200 0 0 255", 150.0f, {0.5f, 0.0f, 0.5f}},
        // the component tokens 128, 0.5, 300, -3 and "1"
        {"0 128 0.5 300", 0.0f, {128.0f / 255.0f, 0.5f, 1.0f}},
        {"0 -3 1 1.0", 0.0f, {0.0f, 1.0f / 255.0f, 1.0f}},
        // a fraction above 1 and below 0
        {"0 1.5 -0.5 0.25", 7.0f, {1.0f, 0.0f, 0.25f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.e));
        const Rgb got = colorAt(gradient(c.text), c.e);
        EXPECT_FLOAT_EQ(got.r, c.expected.r);
        EXPECT_FLOAT_EQ(got.g, c.expected.g);
        EXPECT_FLOAT_EQ(got.b, c.expected.b);
    }
}

TEST(GradientColorFunctionTest, StopCountIsTokensDividedByFour) {
    struct Case {
        const char* text;
        std::int32_t stops;
    } cases[] = {
        {"0 0 0 0 100 255 255 255 7", 2}, {"0 0 0", 0}, {"", 0}, {"  ,: \n", 0}, {"1 2 3 4 5 6 7 8 9 10 11 12", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const terrain::GradientColorFunctionPtr f = gradient(c.text);
        ASSERT_FALSE(f->elevations.isNull());
        EXPECT_EQ(f->elevations->length, c.stops);
        EXPECT_EQ(f->colors->length, 3 * c.stops);
    }
    const terrain::GradientColorFunctionPtr nine = gradient("0 0 0 0 100 255 255 255 7");
    EXPECT_EQ(nine->elevations->data[1], 100.0f);
}

TEST(GradientColorFunctionTest, WithoutStopsLeavesTheColourAndANullTextChangesNothing) {
    for (const char* text : {static_cast<const char*>(nullptr), "", "0 0 0"}) {
        SCOPED_TRACE(text == nullptr ? "no text" : text);
        terrain::GradientColorFunctionPtr f = new terrain::GradientColorFunction();
        if (text != nullptr) f->setGradient(lang::String::fromUTF8(text));
        const Rgb got = colorAt(f, 10.0f);
        EXPECT_EQ(got.r, 0.9f);
        EXPECT_EQ(got.g, 0.8f);
        EXPECT_EQ(got.b, 0.7f);
    }
    terrain::GradientColorFunctionPtr f = gradient("0 255 0 0");
    f->setGradient(nullptr);
    EXPECT_FLOAT_EQ(colorAt(f, 3.0f).r, 1.0f);
}

TEST(GradientColorFunctionTest, CopySharesTheStops) {
    const terrain::GradientColorFunctionPtr f = gradient("0 0 0 0 100 255 255 255");
    const terrain::GradientColorFunctionPtr copy = new terrain::GradientColorFunction(*f);
    EXPECT_EQ(copy->elevations.get(), f->elevations.get());
    EXPECT_EQ(copy->colors.get(), f->colors.get());
}

// Hand calculation: W = contourWeight + subContourWeight greys the base colour c to
// c (1 - W) + W / 2; each enabled family then adds (frac(e / distance) - 0.5) * weight.
TEST(ContourColorFunctionTest, GreysThenRampsWithinEachBand) {
    struct Case {
        const char* base;
        float distance, weight, subDistance, subWeight;
        bool enabled, subEnabled;
        float e;
        float expected;
    } cases[] = {
        // grey 0.5 stays 0.5 after greying; at 150 the band is half way, at 199 nearly full
        // (0.5 + 0.49 * 0.2), at 200 it starts again (0.5 - 0.1)
        {"0 0.5 0.5 0.5", 100, 0.2f, 0, 0, true, true, 150.0f, 0.5f},
        {"0 0.5 0.5 0.5", 100, 0.2f, 0, 0, true, true, 199.0f, 0.598f},
        {"0 0.5 0.5 0.5", 100, 0.2f, 0, 0, true, true, 200.0f, 0.4f},
        // black greyed by W = 0.5 to 0.25; the sub family at 15 of 10 is half way (adds 0);
        // the main family at 15 of 100 adds (0.15 - 0.5) * 0.2 = -0.07 unless disabled
        {"0 0 0 0", 100, 0.2f, 10, 0.3f, true, true, 15.0f, 0.18f},
        {"0 0 0 0", 100, 0.2f, 10, 0.3f, false, true, 15.0f, 0.25f},
        // sub family disabled: 0.25 - 0.07 (main) and nothing from the sub family at 12
        {"0 0 0 0", 100, 0.2f, 10, 0.3f, true, false, 15.0f, 0.18f},
        {"0 0 0 0", 100, 0.2f, 10, 0.3f, false, false, 12.0f, 0.25f},
        // both families on: at 12, main (0.12 - 0.5) * 0.2 = -0.076, sub (0.2 - 0.5) * 0.3 = -0.09
        {"0 0 0 0", 100, 0.2f, 10, 0.3f, true, true, 12.0f, 0.084f},
        // a negative elevation lies in the band below 0: frac(-0.25) = 0.75, adds 0.25 * 0.2
        {"0 0.5 0.5 0.5", 100, 0.2f, 0, 0, true, true, -25.0f, 0.55f},
        // no distance: greying only, no ramp (white 1 * 0.6 + 0.2)
        {"0 1.0 1.0 1.0", 0, 0.4f, 0, 0, true, true, 33.0f, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.e) + (c.enabled ? " main on" : " main off") +
                     (c.subEnabled ? " sub on" : " sub off"));
        terrain::ContourColorFunctionPtr f = new terrain::ContourColorFunction(gradient(c.base));
        f->setContours(c.distance, c.weight, c.subDistance, c.subWeight);
        f->setContourEnabled(c.enabled);
        f->setSubContourEnabled(c.subEnabled);
        EXPECT_EQ(f->isContourEnabled(), c.enabled);
        EXPECT_EQ(f->isSubContourEnabled(), c.subEnabled);
        const Rgb got = colorAt(f, c.e);
        EXPECT_NEAR(got.r, c.expected, 1e-5);
        EXPECT_NEAR(got.g, c.expected, 1e-5);
        EXPECT_NEAR(got.b, c.expected, 1e-5);
    }
}

TEST(ContourColorFunctionTest, StartsEnabledWithoutContoursAndCopySharesTheBase) {
    const terrain::GradientColorFunctionPtr base = gradient("0 0.3 0.6 0.9");
    const terrain::ContourColorFunctionPtr f = new terrain::ContourColorFunction(base);
    EXPECT_TRUE(f->isContourEnabled());
    EXPECT_TRUE(f->isSubContourEnabled());
    EXPECT_EQ(f->contourDistance, 0.0f);
    EXPECT_EQ(f->subContourWeight, 0.0f);
    // no weights: the base colour unchanged
    const Rgb got = colorAt(f, 40.0f);
    EXPECT_FLOAT_EQ(got.r, 0.3f);
    EXPECT_FLOAT_EQ(got.g, 0.6f);
    EXPECT_FLOAT_EQ(got.b, 0.9f);
    const terrain::ContourColorFunctionPtr copy = new terrain::ContourColorFunction(*f);
    EXPECT_EQ(copy->base.get(), f->base.get());
}

// Weights summing to at most 1 keep a base colour in 0..1 inside 0..1.
TEST(ContourColorFunctionTest, StaysInRangeForWeightsUpToOne) {
    terrain::ContourColorFunctionPtr f =
        new terrain::ContourColorFunction(gradient("0 0 0 0, 1000 255 255 255"));
    f->setContours(50.0f, 0.6f, 7.0f, 0.4f);
    for (float e = -200.0f; e <= 1200.0f; e += 0.75f) {
        const Rgb got = colorAt(f, e);
        ASSERT_GE(got.r, -1e-6f) << e;
        ASSERT_LE(got.r, 1.0f + 1e-6f) << e;
    }
}

}  // namespace
