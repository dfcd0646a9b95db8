#pragma once
// Map files made from a feature model for the loading tests, the requests and blocks the database
// would hand over, and the comparison of loaded features with the model (map coordinates are the
// model's file units times the precision, computed here).
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "SmdFiles.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/edit/EditGrantVector.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/feature/props/PropertySet.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/geo/DoubleGeometry.h"

namespace velmo::test::smd {

namespace feature = ::com::kest::map::tarnel::feature;
namespace geo = ::com::kest::map::tarnel::geo;
using feature::FeatureCollection;
using feature::FeatureCollectionPtr;
using feature::FeaturePtr;
using feature::loader::FeatureLoadBlock;
using feature::loader::FeatureLoadBlockPtr;
using feature::loader::FeatureLoadRequest;
using feature::loader::FeatureLoadRequestPtr;

constexpr std::uint8_t kPoint = 1, kLine = 2, kArea = 3, kContinue = 5;

inline lang::StringPtr str(const std::string& s) { return lang::String::fromUTF8(s.c_str()); }
inline std::string text(const lang::StringPtr& s) { return s.isNull() ? "<null>" : s->toUTF8(); }

inline SmdWriter::ModelFeature modelFeature(const std::string& type, std::vector<SmdWriter::RecordPoint> points,
                                            std::vector<std::pair<std::string, std::string>> properties = {}) {
    SmdWriter::ModelFeature f;
    f.type = type;
    f.points = std::move(points);
    f.properties = std::move(properties);
    return f;
}

struct OpenedFile {
    SMDLoaderPtr loader;
    SmdWriter::FeatureFileLayout layout;
    SmdWriter::FeatureFile model;
};

inline OpenedFile openModel(SmdFiles& files, const SmdWriter::FeatureFile& model) {
    SmdWriter w;
    OpenedFile out;
    out.layout = w.featureFile(model);
    out.model = model;
    out.loader = files.open(w);
    return out;
}

// A request of the type (none for null) over the box in map units, with the default sizes and
// precision.
inline FeatureLoadRequestPtr request(const char* type, double x, double y, double w, double h) {
    const FeatureLoadRequestPtr r(new FeatureLoadRequest());
    if (type != nullptr) r->type = str(type);
    r->boundingbox = geo::BoundingRegionPtr(new geo::BoundingRegion(x, y, w, h));
    return r;
}

// A request over everything, as the default selectors reach.
inline FeatureLoadRequestPtr everywhere(const char* type) {
    const double m = lang::Double::MAX_VALUE;
    return request(type, -m / 2, -m / 2, m, m);
}

inline FeatureLoadBlockPtr block(std::initializer_list<FeatureLoadRequestPtr> requests) {
    const FeatureLoadBlock::RequestsPtr rs(new FeatureLoadBlock::Requests(static_cast<std::int32_t>(requests.size())));
    std::int32_t i = 0;
    for (const FeatureLoadRequestPtr& r : requests) (*rs)[i++] = r;
    return FeatureLoadBlockPtr(new FeatureLoadBlock(rs));
}

inline FeatureCollectionPtr collectionNamed(const std::string& name, bool editable = false) {
    const FeatureCollectionPtr c(new FeatureCollection(str(name)));
    if (editable) c->setEditGrants(feature::edit::EditGrantVector::defaultGrants());
    return c;
}

inline std::vector<FeaturePtr> featuresOf(const FeatureCollectionPtr& c) {
    std::vector<FeaturePtr> out;
    const feature::FeatureEnumerationPtr all = c->getFeatures();
    for (FeaturePtr f = all->nextFeature(); !f.isNull(); f = all->nextFeature()) out.push_back(f);
    return out;
}

inline std::string property(const FeaturePtr& f, const std::string& name) {
    const lang::ObjectPtr v = f->properties->getProperty(str(name));
    return v.isNull() ? "<none>" : text(lang::StringPtr(v));
}

// Type, coordinates and kinds (the model's points, or for a point feature its one point) and the
// named properties of the model; a property missing from wanted must be absent.
inline void expectModel(const FeaturePtr& f, const SmdWriter::ModelFeature& m, double precision,
                        const std::vector<std::string>& wanted) {
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(text(f->type), m.type);
    const geo::DoubleGeometryPtr g(new geo::DoubleGeometry());
    f->shape->getGeometry(g);
    ASSERT_EQ(static_cast<std::size_t>(g->size), m.points.size()) << text(f->type);
    for (std::size_t i = 0; i < m.points.size(); ++i) {
        const auto k = static_cast<std::int32_t>(i);
        EXPECT_DOUBLE_EQ(g->x->data[k], m.points[i].x * precision) << i;
        EXPECT_DOUBLE_EQ(g->y->data[k], m.points[i].y * precision) << i;
        if (m.points.size() > 1) {
            EXPECT_EQ(g->kinds->data[k], m.points[i].kind) << i;
        }
    }
    for (const auto& [name, value] : m.properties) {
        const bool want = std::find(wanted.begin(), wanted.end(), name) != wanted.end();
        EXPECT_EQ(property(f, name), want ? value : "<none>") << name;
    }
}

}  // namespace velmo::test::smd
