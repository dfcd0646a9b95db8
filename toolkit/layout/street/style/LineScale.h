#pragma once
// The line scale of a view (its density zoom), read from the view's fields when the view is of
// one of the library's own classes, which keep the base computation: a style is filled for every
// feature drawn, and the call was a large share of a fill. Views of other classes are asked.
#include <type_traits>
#include <typeinfo>

#include "toolkit/layout/street/transform/DrawPointTransformation.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/layout/street/transform/MercatorTransformation.h"
#include "toolkit/layout/street/transform/Proj4NativeTransformation.h"

namespace com::kest::map::tarnel::layout::street::style {

namespace detail {

// True when View neither declares nor inherits an override of the base computation.
template <class View>
constexpr bool keepsDensityZoom =
    std::is_same_v<decltype(&View::getDensityZoom), double (transform::DrawPointTransformation::*)()>;

static_assert(keepsDensityZoom<transform::LinearPointTransformation> &&
                  keepsDensityZoom<transform::MercatorTransformation> &&
                  keepsDensityZoom<transform::Proj4NativeTransformation>,
              "a library view computes its density zoom itself: ask it in lineScale");

}  // namespace detail

inline double lineScale(transform::DrawPointTransformation& t) {
    // Exact classes only: a subclass may compute it otherwise. A type_info met at another
    // address (another copy in a shared library) only costs the call.
    const std::type_info* type = &typeid(t);
    if (type == &typeid(transform::LinearPointTransformation) || type == &typeid(transform::MercatorTransformation) ||
        type == &typeid(transform::Proj4NativeTransformation))
        return t.zoomMagnification * t.density;  // as DrawPointTransformation::getDensityZoom
    return t.getDensityZoom();
}

}  // namespace com::kest::map::tarnel::layout::street::style
