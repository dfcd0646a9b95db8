#include "toolkit/feature/DatabaseFeatureEnumeration.h"

#include "toolkit/feature/FeatureDatabase.h"

namespace com::kest::map::tarnel::feature {

DatabaseFeatureEnumeration::DatabaseFeatureEnumeration(const FeatureDatabasePtr& database,
                                                       const FeatureCollection::SelectorsPtr& chosen,
                                                       std::int32_t atLevel)
    : selectors(chosen), collectionEnumeration(database->getCollections()), level(atLevel) {}

DatabaseFeatureEnumeration::~DatabaseFeatureEnumeration() = default;

FeaturePtr DatabaseFeatureEnumeration::nextFeature() {
    for (;;) {
        if (!current.isNull()) {
            const FeaturePtr f = current->nextFeature();
            if (!f.isNull()) return f;
        }
        current = FeatureEnumerationPtr();
        const java::lang::ObjectPtr next = collectionEnumeration->nextElement();
        if (next.isNull()) return FeaturePtr();
        current = FeatureCollectionPtr(next)->select(selectors, level);
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(DatabaseFeatureEnumeration)

}  // namespace com::kest::map::tarnel::feature
