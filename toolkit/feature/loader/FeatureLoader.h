#pragma once
// The base of every feature source. Here only what a feature collection calls on its owning
// loader: the three edit notices, which mark the loader modified, and the hook that makes new
// features. Only subclasses are made.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/DatabaseReferences.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/model/FeatureDescription.h"

namespace com::kest::map::tarnel::feature::loader {

class FeatureLoader : public java::lang::Extends<FeatureLoader, java::lang::Object> {
    TOLV_CLASS(FeatureLoader, "com.kest.map.tarnel.feature.loader.FeatureLoader", None)
public:
    FeatureLoader(const FeatureLoader&) = default;
    ~FeatureLoader() override;

    // Each called by a collection of this loader after the collection changed.
    virtual void featureAdded(const FeaturePtr& feature);
    virtual void featureModified(const FeaturePtr& feature);
    virtual void featureRemoved(const FeaturePtr& feature);
    // A new feature of the described type for an edit, or null for the collection's own kind.
    virtual FeaturePtr createFeature(const model::FeatureDescriptionPtr& description);

    // An edit reached one of the loader's collections.
    bool modified = false;

protected:
    FeatureLoader() = default;
};

}  // namespace com::kest::map::tarnel::feature::loader
