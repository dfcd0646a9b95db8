#pragma once
// The features of every collection of a database that the selectors select, collection after
// collection. The collections are those registered when the enumeration was made.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/DatabaseReferences.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureEnumeration.h"
#include "toolkit/util/ObjectEnumeration.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_PTR(DatabaseFeatureEnumeration, java::lang::ObjectPtr);
class DatabaseFeatureEnumeration
    : public java::lang::Extends<DatabaseFeatureEnumeration, java::lang::Object, FeatureEnumeration> {
    TOLV_CLASS(DatabaseFeatureEnumeration, "com.kest.map.tarnel.feature.DatabaseFeatureEnumeration", None)
public:
    DatabaseFeatureEnumeration(const FeatureDatabasePtr& database, const FeatureCollection::SelectorsPtr& chosen,
                               std::int32_t atLevel);
    // Shares every reference.
    DatabaseFeatureEnumeration(const DatabaseFeatureEnumeration&) = default;
    ~DatabaseFeatureEnumeration() override;

    FeaturePtr nextFeature() override;

    FeatureCollection::SelectorsPtr selectors;
    util::ObjectEnumerationPtr collectionEnumeration;
    FeatureEnumerationPtr current;
    std::int32_t level;
};

}  // namespace com::kest::map::tarnel::feature
