#pragma once
// What the two engines without a device share: fixed font metrics and the size they configure.
#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/render/RenderEngine.h"

namespace com::kest::map::tarnel::render::debug::metrics {

constexpr double kAscent = 10.0;
constexpr double kDescent = 2.0;
constexpr double kAdvance = 7.0;

inline double widthOf(const ::tolv::base::java::lang::StringPtr& text) {
    return text.isNull() ? 0.0 : kAdvance * static_cast<double>(text->length());
}

// "renderHeight" and then "renderWidth", each 500 by default, as the bounds from (0, 0).
inline void configureSize(RenderEngine& engine, const ::com::kest::sdf::SDFNodePtr& config) {
    namespace lang = ::tolv::base::java::lang;
    const double height = config->getDouble(lang::String::fromUTF8("renderHeight"), 500.0);
    const double width = config->getDouble(lang::String::fromUTF8("renderWidth"), 500.0);
    engine.setBounds(0.0, 0.0, width, height);
}

}  // namespace com::kest::map::tarnel::render::debug::metrics
