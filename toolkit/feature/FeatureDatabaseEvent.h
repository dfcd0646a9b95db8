#pragma once
// What the feature database tells its listeners: loading started and done, modifications, and
// collections and loaders added and removed. The database sets source when it fires the event;
// from the first delivery on no field changes.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/DatabaseReferences.h"

namespace com::kest::map::tarnel::feature {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(FeatureDatabaseEvent, java::lang::ObjectPtr);
class FeatureDatabaseEvent : public java::lang::Extends<FeatureDatabaseEvent, java::lang::Object> {
    TOLV_CLASS(FeatureDatabaseEvent, "com.kest.map.tarnel.feature.FeatureDatabaseEvent", Default)
public:
    static constexpr std::int32_t MODIFIED = 1;
    static constexpr std::int32_t LOADING_STARTED = 2;
    static constexpr std::int32_t LOADING_DONE = 3;
    // Carries the loader.
    static constexpr std::int32_t IMPORT_DONE = 4;
    // Carry the collection.
    static constexpr std::int32_t COLLECTION_ADDED = 5;
    static constexpr std::int32_t COLLECTION_REMOVED = 6;
    // Carry the loader.
    static constexpr std::int32_t LOADER_ADDED = 7;
    static constexpr std::int32_t LOADER_REMOVED = 8;

    // Kind 0, every reference null.
    FeatureDatabaseEvent() = default;
    FeatureDatabaseEvent(const FeatureDatabasePtr& from, std::int32_t kind) : source(from), type(kind) {}
    FeatureDatabaseEvent(const FeatureDatabasePtr& from, std::int32_t kind, const FeatureCollectionPtr& c)
        : source(from), type(kind), collection(c) {}
    FeatureDatabaseEvent(const FeatureDatabasePtr& from, std::int32_t kind, const loader::FeatureLoaderPtr& l)
        : source(from), type(kind), loader(l) {}
    FeatureDatabaseEvent(const FeatureDatabaseEvent&) = default;
    ~FeatureDatabaseEvent() override;

    // The kind's name; "INVALID (" kind ")" outside 1 .. 8.
    java::lang::StringPtr toString() override;

    FeatureDatabasePtr source;
    std::int32_t type = 0;
    FeatureCollectionPtr collection;
    loader::FeatureLoaderPtr loader;
};

}  // namespace com::kest::map::tarnel::feature
