#include "toolkit/feature/sdf/SDFFeatureFactory.h"

#include <cstdint>

#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/util/StringTokenizer.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/geo/shape/DoublePointBufferShape.h"
#include "toolkit/geo/shape/DoublePointShape.h"

namespace com::kest::map::tarnel::feature::sdf {

namespace lang = ::tolv::base::java::lang;
using ::com::kest::sdf::SDFNodePtr;
using lang::StringPtr;

namespace {

StringPtr text(const char16_t* s) { return lang::String::fromWide(s); }

}  // namespace

SDFFeatureFactory::~SDFFeatureFactory() = default;

bool SDFFeatureFactory::isReservedKey(const StringPtr& key) {
    if (key.isNull()) return false;
    for (const char16_t* reserved : {u"point", u"polygon", u"polyline", u"composite", u"id", u"type"}) {
        if (key->equals(text(reserved))) return true;
    }
    return false;
}

void SDFFeatureFactory::parsePoint(const StringPtr& coordinates, const geo::DoublePointPtr& out) {
    const java::util::StringTokenizerPtr tokens(new java::util::StringTokenizer(coordinates, DELIMITERS()));
    const double px = lang::Double::parseDouble(tokens->nextToken());
    const double py = lang::Double::parseDouble(tokens->nextToken());
    out->x = px;
    out->y = py;
}

void SDFFeatureFactory::parsePointBuffer(const StringPtr& coordinates, const geo::DoublePointBufferPtr& out) {
    out->clear();
    const java::util::StringTokenizerPtr tokens(new java::util::StringTokenizer(coordinates, DELIMITERS()));
    while (tokens->hasMoreTokens()) {
        const double px = lang::Double::parseDouble(tokens->nextToken());
        const double py = lang::Double::parseDouble(tokens->nextToken());
        out->addPoint(px, py);
    }
    out->trim();
}

geo::shape::ShapePtr SDFFeatureFactory::createShape(const SDFNodePtr& node) {
    const StringPtr point = node->getString(text(u"point"), StringPtr());
    if (!point.isNull()) {
        const geo::shape::DoublePointShapePtr shape(new geo::shape::DoublePointShape());
        try {
            parsePoint(point, shape);
        } catch (const lang::ExceptionPtr&) {
            node->throwError(u"Could not parse point from '" + point + u"'");
        }
        return shape;
    }
    StringPtr coordinates = node->getString(text(u"polyline"), StringPtr());
    std::int8_t geometryType = 2;
    const char16_t* kind = u"polyline";
    if (coordinates.isNull()) {
        coordinates = node->getString(text(u"polygon"), StringPtr());
        geometryType = 3;
        kind = u"polygon";
    }
    if (coordinates.isNull()) node->throwError(text(u"property point, polygon, or polyline must be specified"));
    const geo::shape::DoublePointBufferShapePtr shape(new geo::shape::DoublePointBufferShape(geometryType));
    try {
        parsePointBuffer(coordinates, shape);
    } catch (const lang::ExceptionPtr&) {
        node->throwError(u"Could not parse " + text(kind) + u" from '" + coordinates + u"'");
    }
    return shape;
}

FeaturePtr SDFFeatureFactory::createFeature(const SDFNodePtr& node) {
    const FeaturePtr feature(new Feature());
    feature->id = node->getLong(text(u"id"), -1);
    feature->type = node->getString(text(u"type"));
    feature->properties = props::ArrayPropertySetPtr(new props::ArrayPropertySet());
    feature->shape = createShape(node);
    for (const java::util::EnumerationPtr keys = node->keys(); keys->hasMoreElements();) {
        const StringPtr key(keys->nextElement());
        if (isReservedKey(key)) continue;
        feature->properties->setProperty(key, node->getString(key));
    }
    return feature;
}

TOLV_REGISTER_CLASS_AT_LOAD(SDFFeatureFactory)

}  // namespace com::kest::map::tarnel::feature::sdf
