#pragma once
// Turns the element an engine search stands on into a feature of the loader's collection: its
// id, type, shape in the toolkit's coordinates, properties from its names and its level. One
// construction for the three kinds of search, each seen through a small element view:
//
//   kKind                          3 area, 2 line, 1 point (the id's kind bits)
//   typeCode(), number(), mapIndex()
//   groupValues(key, list)         the map-group entries of that key of the element's map
//   nameOfType(type, out), nameOfTypeText(text, out), oneWay()
// and for areas and lines
//   kStartKind                     the kind of the first start point (3 area, 2 line)
//   kPinClipped                    the clipped walk applies the antimeridian rule
//   box()                          the element's box in engine positions
//   starts(f), all(f), clipped(clip, metres, f)
//                                  the walks: f(reference, position) for every point; all stops
//                                  when f answers false
// and for points position().
//
// Runs inside a load pass with the C interface's mutex and the collection's monitor held.
#include <cstdint>

#include "base/CIntegerText.h"
#include "base/Containers.h"
#include "engine/access/Position.h"
#include "engine/access/Region.h"
#include "engine/base/MapGroups.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/kvdf/FastKVDFQuery.h"
#include "toolkit/feature/kvdf/PointTable.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/shape/DoubleGeometryMergeShape.h"
#include "toolkit/geo/shape/DoublePointShape.h"

namespace com::kest::map::tarnel::feature::kvdf {

// Areas and lines read in full up to this many inserted points keep a plain geometry.
inline constexpr std::int32_t kPlainShapeLimit = 100;

// Bits 0-31 the element number, 32-47 the map index, 48-51 the kind.
std::int64_t featureId(std::uint32_t number, std::uint16_t mapIndex, std::uint32_t kind);
// The points in key order with the box's corners converted as its bounding box.
geo::shape::ShapePtr buildGeometryShape(FastKVDFQuery& q, PointTable& points,
                                        const com::kest::quor::access::BoundingBoxRegion& box);
// The same with the keys as reference numbers; an existing shape keeps its box and gets its
// points rewritten.
geo::shape::DoubleGeometryMergeShapePtr buildMergeShape(FastKVDFQuery& q, PointTable& points,
                                                        const com::kest::quor::access::BoundingBoxRegion& box,
                                                        const geo::shape::DoubleGeometryMergeShapePtr& existing);
void collectMergeShape(const geo::shape::DoubleGeometryMergeShapePtr& shape, PointTable& points);
// A new feature of the record's type with the shape, added to the collection.
FeaturePtr addNewFeature(const FeatureCollectionPtr& collection, std::int64_t id, const TypeCodeInfo& info,
                         const geo::shape::ShapePtr& shape);
// The last "Level" value that reads as a C integer becomes the displayed level.
void applyLevelValues(const com::kest::quor::base::MapGroupList& values, const FeaturePtr& feature);
// The level of an "Ebene" name: a non-zero decimal value.
void applyFloorName(const char* text, const FeaturePtr& feature);
// Sets the property and makes the feature's own property set on first use.
void setTextProperty(const FeaturePtr& feature, const ::tolv::base::java::lang::StringPtr& key, const char* utf8);
// The text exception of an element whose type code no request asked for.
[[noreturn]] void throwNoToolkitType();

// Pins the point after a jump across the 180 degree meridian to the side it came from.
class AntimeridianPin {
public:
    std::uint32_t operator()(std::uint32_t x) {
        const std::uint32_t q = x / 0x3FFFFFFFu;
        std::uint32_t out = x;
        if (previous_ == 3 && q == 0) out = 0xFFFFFFFFu;
        if (previous_ == 0 && q == 3) out = 0;
        previous_ = q;
        return out;
    }

private:
    std::uint32_t previous_ = 5;
};

namespace detail {

template <class View>
void setElementProperties(const TypeCodeInfo& info, View& v, const FeaturePtr& f) {
    com::kest::base::KString text;
    for (const auto& [nameType, property] : info.properties) {
        text.clear();
        if (v.nameOfType(nameType, text)) setTextProperty(f, property, text.c_str());
    }
    if (View::kKind == 2 && v.oneWay()) setTextProperty(f, ::tolv::base::java::lang::String::fromUTF8("oneway"), "yes");
    text.clear();
    if (v.nameOfTypeText("Ebene", text)) applyFloorName(text.c_str(), f);
}

template <class View>
void applyElementLevels(FastKVDFQuery& q, View& v, const FeaturePtr& f) {
    q.levelValues.clear();
    v.groupValues(q.levelKey.get(), q.levelValues);
    applyLevelValues(q.levelValues, f);
}

// The shape of an area or line; the feature made when new. Null when an existing feature keeps
// its shape.
template <class View>
FeaturePtr buildLinearFeature(FastKVDFQuery& q, const FeatureCollectionPtr& c, View& v,
                              const com::kest::quor::access::BoundingBoxRegion& clip, const TypeCodeInfo& info,
                              std::int64_t id, const FeaturePtr& existing) {
    using com::kest::quor::access::Position;
    using geo::shape::DoubleGeometryMergeShape;
    using geo::shape::DoubleGeometryMergeShapePtr;
    namespace lang = ::tolv::base::java::lang;

    DoubleGeometryMergeShapePtr merge;
    if (!existing.isNull()) {
        const lang::ObjectPtr shape = existing->getShape().objectPtr();
        // A plain geometry read in full is never updated.
        if (!lang::Object::instanceOf(shape, DoubleGeometryMergeShape::classInfo().get())) return existing;
        merge = DoubleGeometryMergeShapePtr(shape);
    }
    const auto converted = [&q](Position p, std::int8_t kind) {
        MapPoint m;
        q.toOutput(p, m.x, m.y);
        m.kind = kind;
        return m;
    };
    PointTable& points = q.points;
    points.clear();
    if (merge.isNull()) {
        std::int8_t kind = View::kStartKind;
        v.starts([&](std::int32_t reference, Position p) {
            points.insert(reference, converted(p, kind));
            kind = geo::DoubleGeometry::KIND_SUBAREA;
        });
        std::int32_t inserted = 0;
        AntimeridianPin pin;
        v.all([&](std::int32_t reference, Position p) {
            p.x = pin(p.x);
            points.insert(reference, converted(p, geo::DoubleGeometry::KIND_CONTINUE));
            return ++inserted <= kPlainShapeLimit;
        });
        if (inserted <= kPlainShapeLimit) return addNewFeature(c, id, info, buildGeometryShape(q, points, v.box()));
    } else {
        collectMergeShape(merge, points);
    }
    const double metres = TypeCodeInfoSet::kMetersPerDegree / info.precision;
    AntimeridianPin pin;
    v.clipped(clip, metres, [&](std::int32_t reference, Position p) {
        if (View::kPinClipped) p.x = pin(p.x);
        points.insert(reference, converted(p, geo::DoubleGeometry::KIND_CONTINUE));
    });
    const DoubleGeometryMergeShapePtr built = buildMergeShape(q, points, v.box(), merge);
    return merge.isNull() ? addNewFeature(c, id, info, geo::shape::ShapePtr(built)) : existing;
}

}  // namespace detail

// Finds or makes the feature of the view's element and returns its id. Throws the text
// "no java type code given" for an element of a code without an active record.
template <class View>
std::int64_t constructFeature(FastKVDFQuery& q, const FeatureCollectionPtr& c, View& v,
                              const com::kest::quor::access::BoundingBoxRegion& clip) {
    const TypeCodeInfo& info = q.infos.find(v.typeCode());
    if (!info.active()) throwNoToolkitType();
    const std::int64_t id = featureId(v.number(), v.mapIndex(), View::kKind);
    const FeaturePtr existing = c->getFeatureUnlocked(id);
    FeaturePtr f;
    if constexpr (View::kKind == 1) {
        double x = 0.0, y = 0.0;
        q.toOutput(v.position(), x, y);
        const geo::shape::ShapePtr shape(new geo::shape::DoublePointShape(x, y));
        if (existing.isNull()) {
            f = addNewFeature(c, id, info, shape);
        } else {
            f = existing;
            f->setShape(shape);
        }
    } else {
        f = detail::buildLinearFeature(q, c, v, clip, info, id, existing);
    }
    if (existing.isNull()) detail::setElementProperties(info, v, f);
    detail::applyElementLevels(q, v, f);
    return id;
}

}  // namespace com::kest::map::tarnel::feature::kvdf
