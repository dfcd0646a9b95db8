#include "toolkit/render/RenderColor.h"

#include <bit>

#include "base/Saturate.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Float.h"

namespace com::kest::map::tarnel::render {

namespace lang = java::lang;

namespace {

// The float nearest 1/255, as its bits, so every platform scales alike.
constexpr float kByteScale = std::bit_cast<float>(std::uint32_t{0x3B808081u});

std::int32_t scaled(float component) {
    const float product = component * 255.0f;
    return com::kest::base::saturatingCast<std::int32_t>(static_cast<double>(product));
}

// Four getter values packed from the high byte down, in unsigned arithmetic.
std::int32_t pack(std::int32_t high, std::int32_t second, std::int32_t third, std::int32_t low) {
    const std::uint32_t bits = (static_cast<std::uint32_t>(high) << 24) | (static_cast<std::uint32_t>(second) << 16) |
                               (static_cast<std::uint32_t>(third) << 8) | static_cast<std::uint32_t>(low);
    return std::bit_cast<std::int32_t>(bits);
}

}  // namespace

RenderColor::RenderColor() = default;

RenderColor::RenderColor(std::int32_t r, std::int32_t g, std::int32_t b) { setRGB(r, g, b); }

RenderColor::RenderColor(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a) { setRGBA(r, g, b, a); }

RenderColor::RenderColor(float r, float g, float b) : red(r), green(g), blue(b), alpha(1.0f) {}

RenderColor::RenderColor(float r, float g, float b, float a) { setColor(r, g, b, a); }

RenderColor::~RenderColor() = default;

std::int32_t RenderColor::hashCode() { return getBGRA(); }

bool RenderColor::equals(const lang::ObjectPtr& other) {
    if (!instanceOf(other, classInfo().get())) return false;
    const RenderColor* c = static_cast<RenderColor*>(other.get());
    return c->red == red && c->green == green && c->blue == blue && c->alpha == alpha;
}

lang::StringPtr RenderColor::toString() {
    return lang::Float::toString(red) + "," + lang::Float::toString(green) + "," + lang::Float::toString(blue) + "," +
           lang::Float::toString(alpha);
}

void RenderColor::setColor(float r, float g, float b) { setARGB(1.0f, r, g, b); }

void RenderColor::setARGB(float a, float r, float g, float b) {
    alpha = a;
    red = r;
    green = g;
    blue = b;
}

std::int32_t RenderColor::getRed() { return scaled(red); }
std::int32_t RenderColor::getGreen() { return scaled(green); }
std::int32_t RenderColor::getBlue() { return scaled(blue); }
std::int32_t RenderColor::getAlpha() { return scaled(alpha); }

std::int32_t RenderColor::getBGRA() { return pack(getBlue(), getGreen(), getRed(), getAlpha()); }

std::int32_t RenderColor::getARGB() { return pack(getAlpha(), getRed(), getGreen(), getBlue()); }

void RenderColor::setRGB(std::int32_t r, std::int32_t g, std::int32_t b) {
    setARGB(1.0f, static_cast<float>(r) * kByteScale, static_cast<float>(g) * kByteScale,
            static_cast<float>(b) * kByteScale);
}

void RenderColor::setRGBA(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a) {
    setARGB(static_cast<float>(a) * kByteScale, static_cast<float>(r) * kByteScale,
            static_cast<float>(g) * kByteScale, static_cast<float>(b) * kByteScale);
}

void RenderColor::setColor(float r, float g, float b, float a) {
    if (a < 0.0f) {
        setColor(r, g, b);
    } else {
        setARGB(a, r, g, b);
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(RenderColor)

}  // namespace com::kest::map::tarnel::render
