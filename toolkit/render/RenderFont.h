#pragma once
// A font description: family name, style bits and pixel size at scale 1.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::render {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(RenderFont, java::lang::ObjectPtr);
class RenderFont : public java::lang::Extends<RenderFont, java::lang::Object> {
    TOLV_CLASS(RenderFont, "com.kest.map.tarnel.render.RenderFont", None)
public:
    // Style bits: 1 bold, 2 italic, 4 set by the configuration's letter "a"; 0 plain.
    RenderFont(const java::lang::StringPtr& name, std::int32_t style, std::int32_t size);
    RenderFont(const RenderFont&) = default;
    ~RenderFont() override;

    // Another RenderFont with the same size and style and an equal name. The hash stays Object's.
    bool equals(const java::lang::ObjectPtr& other) override;
    using Object::toString;

    virtual java::lang::StringPtr getName();
    virtual std::int32_t getStyle();
    // The float product of size and scale, rounded as Math::round(float) does (saturating).
    virtual std::int32_t getSize(double scale);
    // "name-style-size" with the size at the given scale: "Arial-0-10".
    virtual java::lang::StringPtr toString(double scale);

    // "Arial", plain, 10 pixels; shared, nothing may change it.
    TOLV_STATIC_FIELD(const RenderFontPtr, DEFAULT_FONT,
                      new RenderFont(java::lang::String::fromUTF8("Arial"), 0, 10))

private:
    java::lang::StringPtr name_;
    std::int32_t style_;
    std::int32_t size_;
};

}  // namespace com::kest::map::tarnel::render
