#pragma once
// Hand-made views for the tests of styles and of what draws with them, and the colours their
// configurations name.
#include <string>

#include "support/FixedScaleTransformation.h"
#include "toolkit/render/RenderColor.h"

namespace velmo::test::style {

using Scale = FixedScaleTransformation::Scale;

// S = density * magnification, L = density * magnification * zoom factor,
// scaledPpu = ppu / (magnification * zoom factor), detailPpu = detail * scaledPpu.
// V1: S 2, L 2, scaledPpu 4, detailPpu 4, 0.5 pixels per metre.
inline const Scale kV1{4, 2, 1, 1, 1, 0.5};
// V2: S 2, L 2, scaledPpu 5, detailPpu 5, 1 pixel per metre.
inline const Scale kV2{10, 1, 2, 1, 1, 1};
// V3: S 1.5, L 3, scaledPpu 4, detailPpu 2, 10 pixels per metre.
inline const Scale kV3{8, 1.5, 1, 2, 0.5, 10};

inline FixedScaleTransformationPtr view(const Scale& s) {
    return FixedScaleTransformationPtr(new FixedScaleTransformation(s));
}

// The shared colour constants the parser hands out for the names, '-' for none.
inline ::com::kest::map::tarnel::render::RenderColor* colour(char c) {
    using ::com::kest::map::tarnel::render::RenderColor;
    switch (c) {
        case 'r': return RenderColor::RED().get();
        case 'g': return RenderColor::GREEN().get();
        case 'b': return RenderColor::BLUE().get();
        case 'y': return RenderColor::YELLOW().get();
        case 'w': return RenderColor::WHITE().get();
        case 'k': return RenderColor::BLACK().get();
        default: return nullptr;
    }
}

}  // namespace velmo::test::style
