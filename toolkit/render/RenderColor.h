#pragma once
// A colour as four floats meant to lie in 0..1 (alpha 1 is opaque), with shared named constants.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(RenderColor, java::lang::ObjectPtr);
class RenderColor : public java::lang::Extends<RenderColor, java::lang::Object> {
    TOLV_CLASS(RenderColor, "com.kest.map.tarnel.render.RenderColor", Default)
public:
    // Opaque black.
    RenderColor();
    RenderColor(const RenderColor&) = default;
    // Components in 0..255, not clamped.
    RenderColor(std::int32_t r, std::int32_t g, std::int32_t b);
    RenderColor(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a);
    RenderColor(float r, float g, float b);
    // A negative alpha gives an opaque colour.
    RenderColor(float r, float g, float b, float a);
    ~RenderColor() override;

    // The packed BGRA value.
    std::int32_t hashCode() override;
    // Another RenderColor with the four components equal as floats; false for null and other classes.
    bool equals(const java::lang::ObjectPtr& other) override;
    // "r,g,b,a" in the runtime's float text.
    java::lang::StringPtr toString() override;

    virtual void setColor(float r, float g, float b);
    // Stores the values as given.
    virtual void setARGB(float a, float r, float g, float b);
    // The component times 255 in float, truncated toward zero (saturating, NaN gives 0).
    virtual std::int32_t getRed();
    virtual std::int32_t getGreen();
    virtual std::int32_t getBlue();
    virtual std::int32_t getAlpha();
    // Blue, green, red, alpha from the high byte down; components out of range spill over.
    virtual std::int32_t getBGRA();
    // Alpha, red, green, blue from the high byte down: the pixel value of buffered images.
    virtual std::int32_t getARGB();

    void setRGB(std::int32_t r, std::int32_t g, std::int32_t b);
    void setRGBA(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a);
    void setColor(float r, float g, float b, float a);

    // Shared for the life of the program; nothing may change them.
    TOLV_STATIC_FIELD(const RenderColorPtr, RED, new RenderColor(1.0f, 0.0f, 0.0f, 1.0f))
    TOLV_STATIC_FIELD(const RenderColorPtr, GREEN, new RenderColor(0.0f, 1.0f, 0.0f, 1.0f))
    TOLV_STATIC_FIELD(const RenderColorPtr, BLUE, new RenderColor(0.0f, 0.0f, 1.0f, 1.0f))
    TOLV_STATIC_FIELD(const RenderColorPtr, WHITE, new RenderColor(1.0f, 1.0f, 1.0f, 1.0f))
    TOLV_STATIC_FIELD(const RenderColorPtr, BLACK, new RenderColor(0.0f, 0.0f, 0.0f, 1.0f))
    TOLV_STATIC_FIELD(const RenderColorPtr, YELLOW, new RenderColor(1.0f, 1.0f, 0.0f, 1.0f))

    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;
};

}  // namespace com::kest::map::tarnel::render
