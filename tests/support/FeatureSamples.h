#pragma once
// Features for pattern and selector tests: a type, String properties and a rectangular shape.
#include <initializer_list>
#include <utility>

#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/geo/BoundingRegion.h"

namespace velmo::test {

// A null type for a null pointer; the properties in the order given; the shape is a region of
// one box (x, y, w, h).
inline com::kest::map::tarnel::feature::FeaturePtr featureOf(
    const char* type, std::initializer_list<std::pair<const char*, const char*>> properties = {},
    double x = 0.0, double y = 0.0, double w = 1.0, double h = 1.0) {
    namespace lang = tolv::base::java::lang;
    namespace tarnel = com::kest::map::tarnel;
    const tarnel::feature::FeaturePtr f(new tarnel::feature::Feature());
    if (type != nullptr) f->type = lang::String::fromUTF8(type);
    if (properties.size() > 0) {
        const tarnel::feature::props::ArrayPropertySetPtr set(new tarnel::feature::props::ArrayPropertySet());
        for (const auto& [key, value] : properties) {
            set->setProperty(lang::String::fromUTF8(key), lang::String::fromUTF8(value));
        }
        f->properties = set;
    }
    f->shape = tarnel::geo::shape::ShapePtr(new tarnel::geo::BoundingRegion(x, y, w, h));
    return f;
}

}  // namespace velmo::test
