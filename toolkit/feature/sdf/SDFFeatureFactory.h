#pragma once
// Features written inline in configuration: one node with an id, a type, one geometry as
// coordinate text ("point" before "polyline" before "polygon") and plain properties. Every
// failure goes through the node's error report, so the message names the node and its place.
#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/geo/DoublePointBuffer.h"
#include "toolkit/geo/shape/Shape.h"

namespace com::kest::map::tarnel::feature::sdf {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(SDFFeatureFactory, java::lang::ObjectPtr);
class SDFFeatureFactory : public java::lang::Extends<SDFFeatureFactory, java::lang::Object> {
    TOLV_CLASS(SDFFeatureFactory, "com.kest.map.tarnel.feature.sdf.SDFFeatureFactory", None)
public:
    SDFFeatureFactory() = default;
    SDFFeatureFactory(const SDFFeatureFactory&) = default;
    ~SDFFeatureFactory() override;

    // Blank, comma, line feed, tab and both parentheses; a carriage return is no delimiter.
    TOLV_STATIC_FIELD(const java::lang::StringPtr, DELIMITERS, java::lang::String::fromUTF8(" ,\n\t()"))

    // "point", "polygon", "polyline", "composite", "id" and "type", case-sensitive.
    static bool isReservedKey(const java::lang::StringPtr& key);
    // The first two tokens as x and y; a missing one throws the tokenizer's no-such-element error.
    static void parsePoint(const java::lang::StringPtr& text, const geo::DoublePointPtr& out);
    // Tokens in pairs as points; the buffer emptied first and trimmed to its size at the end.
    static void parsePointBuffer(const java::lang::StringPtr& text, const geo::DoublePointBufferPtr& out);
    static geo::shape::ShapePtr createShape(const ::com::kest::sdf::SDFNodePtr& node);
    // The node's id or -1, its type, its shape and its plain keys as properties.
    static FeaturePtr createFeature(const ::com::kest::sdf::SDFNodePtr& node);
};

}  // namespace com::kest::map::tarnel::feature::sdf
