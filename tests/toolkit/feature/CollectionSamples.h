#pragma once
// Features, selectors and grant lists for the feature collection tests.
#include <cstdint>
#include <set>
#include <string>

#include "sdf/SDFNode.h"
#include "support/FeatureSamples.h"
#include "support/RuntimeText.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/feature/FeatureSelector.h"
#include "toolkit/feature/edit/EditGrant.h"
#include "toolkit/feature/edit/EditGrantVector.h"

namespace velmo::test::collection {

namespace feature = ::com::kest::map::tarnel::feature;

// A feature of the id and type whose shape is the box (x, y, w, h).
inline feature::FeaturePtr featureAt(std::int64_t id, const char* type, double x = 0.0, double y = 0.0,
                                     double w = 1.0, double h = 1.0) {
    const feature::FeaturePtr f = featureOf(type, {}, x, y, w, h);
    f->id = id;
    return f;
}

// The ids a feature enumeration hands out, until its first null.
inline std::multiset<std::int64_t> idsOf(const feature::FeatureEnumerationPtr& e) {
    std::multiset<std::int64_t> out;
    for (feature::FeaturePtr f = e->nextFeature(); !f.isNull(); f = e->nextFeature()) out.insert(f->id);
    return out;
}

inline feature::FeatureCollection::SelectorsPtr selectorsOf(std::initializer_list<feature::FeatureSelectorPtr> list) {
    feature::FeatureCollection::SelectorsPtr out(
        new feature::FeatureCollection::Selectors(static_cast<std::int32_t>(list.size())));
    std::int32_t i = 0;
    for (const auto& s : list) (*out)[i++] = s;
    return out;
}

// A selector of the pattern text ("type = A, k = v"; "" for any feature).
inline feature::FeatureSelectorPtr selectorOf(const char* pattern) {
    const feature::FeatureSelectorPtr s(new feature::FeatureSelector());
    s->parse(str(pattern));
    return s;
}

// Grants for the features the pattern matches.
inline feature::edit::EditGrantVectorPtr grantsFor(const char* pattern) {
    const ::com::kest::sdf::SDFNodePtr node(new ::com::kest::sdf::SDFNode());
    node->put(str("pattern"), str(pattern));
    const feature::edit::EditGrantPtr grant(new feature::edit::EditGrant());
    grant->init(node, {});
    const feature::edit::EditGrantVectorPtr grants(new feature::edit::EditGrantVector());
    grants->addElement(grant);
    return grants;
}

}  // namespace velmo::test::collection
