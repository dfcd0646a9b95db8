#include "toolkit/feature/loader/FeatureLoader.h"

namespace com::kest::map::tarnel::feature::loader {

FeatureLoader::~FeatureLoader() = default;

void FeatureLoader::featureAdded(const FeaturePtr&) { modified = true; }

void FeatureLoader::featureModified(const FeaturePtr&) { modified = true; }

void FeatureLoader::featureRemoved(const FeaturePtr&) { modified = true; }

FeaturePtr FeatureLoader::createFeature(const model::FeatureDescriptionPtr&) { return FeaturePtr(); }

TOLV_REGISTER_CLASS_AT_LOAD(FeatureLoader)

}  // namespace com::kest::map::tarnel::feature::loader
