#include "toolkit/feature/kvdf/FeatureConstruction.h"

#include "toolkit/feature/props/PropertySet.h"

namespace com::kest::map::tarnel::feature::kvdf {

namespace access = com::kest::quor::access;
namespace lang = ::tolv::base::java::lang;
using geo::shape::DoubleGeometryMergeShape;
using geo::shape::DoubleGeometryMergeShapePtr;
using geo::shape::DoubleGeometryShape;
using geo::shape::DoubleGeometryShapePtr;

std::int64_t featureId(std::uint32_t number, std::uint16_t mapIndex, std::uint32_t kind) {
    const std::uint64_t id = std::uint64_t{number} | (std::uint64_t{mapIndex} << 32) | (std::uint64_t{kind & 0xFu} << 48);
    return static_cast<std::int64_t>(id);
}

namespace {

// Box and points of a shape from the map; the box only when asked.
void fill(FastKVDFQuery& q, DoubleGeometryShape& shape, PointTable& points, const access::BoundingBoxRegion* box,
          DoubleGeometryMergeShape* merge) {
    if (box != nullptr) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        q.toOutput(box->min(), x1, y1);
        q.toOutput(box->max(), x2, y2);
        shape.setBoundingBox(x1, y1, x2 - x1, y2 - y1);
    }
    const auto& sorted = points.sorted();
    const auto n = static_cast<std::int32_t>(sorted.size());
    shape.setCapacity(n);
    std::int32_t i = 0;
    for (const PointTable::Entry& e : sorted) {
        shape.x->data[i] = e.point.x;
        shape.y->data[i] = e.point.y;
        shape.kinds->data[i] = e.point.kind;
        if (merge != nullptr) merge->ids->data[i] = e.reference;
        ++i;
    }
    shape.size = n;
}

}  // namespace

geo::shape::ShapePtr buildGeometryShape(FastKVDFQuery& q, PointTable& points, const access::BoundingBoxRegion& box) {
    const DoubleGeometryShapePtr shape(new DoubleGeometryShape());
    fill(q, *shape, points, &box, nullptr);
    return geo::shape::ShapePtr(shape);
}

DoubleGeometryMergeShapePtr buildMergeShape(FastKVDFQuery& q, PointTable& points, const access::BoundingBoxRegion& box,
                                            const DoubleGeometryMergeShapePtr& existing) {
    if (!existing.isNull()) {
        fill(q, *existing, points, nullptr, existing.get());
        return existing;
    }
    const DoubleGeometryMergeShapePtr shape(new DoubleGeometryMergeShape());
    fill(q, *shape, points, &box, shape.get());
    return shape;
}

void collectMergeShape(const DoubleGeometryMergeShapePtr& shape, PointTable& points) {
    // Only the points every array holds.
    std::int32_t n = shape->size;
    for (const auto length : {shape->x.isNull() ? 0 : shape->x->length, shape->y.isNull() ? 0 : shape->y->length,
                              shape->kinds.isNull() ? 0 : shape->kinds->length, shape->ids.isNull() ? 0 : shape->ids->length}) {
        if (length < n) n = length;
    }
    for (std::int32_t i = 0; i < n; ++i) {
        points.set(shape->ids->data[i], MapPoint{shape->x->data[i], shape->y->data[i], shape->kinds->data[i]});
    }
}

FeaturePtr addNewFeature(const FeatureCollectionPtr& collection, std::int64_t id, const TypeCodeInfo& info,
                         const geo::shape::ShapePtr& shape) {
    const FeaturePtr f(new Feature());
    f->id = id;
    f->type = info.toolkitType;
    f->setShape(shape);
    collection->addUnlocked(f);
    return f;
}

void applyLevelValues(const com::kest::quor::base::MapGroupList& values, const FeaturePtr& feature) {
    bool found = false;
    std::int32_t level = 0;
    for (const auto* entry : values) {
        const char* text = entry != nullptr && entry->value != nullptr ? entry->value : "(null)";
        const char* end = text;
        const std::int32_t n = com::kest::base::strtol32(text, &end, 0);
        if (end == text) continue;
        level = n;
        found = true;
    }
    if (found) feature->setLevel(level, true);
}

void applyFloorName(const char* text, const FeaturePtr& feature) {
    const std::int32_t level = com::kest::base::strtol32(text, nullptr, 10);
    if (level != 0) feature->setLevel(level);
}

void setTextProperty(const FeaturePtr& feature, const lang::StringPtr& key, const char* utf8) {
    feature->writableProperties()->setProperty(key, lang::ObjectPtr(lang::String::fromUTF8(utf8)));
}

void throwNoToolkitType() {
    // Not const: a thrown const char* would escape a catch (char*).
    static char text[] = "no java type code given";
    throw static_cast<char*>(text);
}

}  // namespace com::kest::map::tarnel::feature::kvdf
