#include "toolkit/feature/SelectFeatureEnumeration.h"

namespace com::kest::map::tarnel::feature {

SelectFeatureEnumeration::SelectFeatureEnumeration(const FeatureCollectionPtr& over,
                                                   const FeatureCollection::SelectorsPtr& chosen, bool withLevel,
                                                   std::int32_t atLevel)
    : collection(over),
      selectors(chosen),
      levelCheck(withLevel ? 1 : 0),
      level(atLevel),
      boxBuffer(new geo::BoundingBox()) {}

SelectFeatureEnumeration::~SelectFeatureEnumeration() = default;

FeaturePtr SelectFeatureEnumeration::nextFeature() {
    for (;;) {
        if (!current.isNull()) {
            FeatureCollection::SelectionTest test;
            test.flagMask = flagMask;
            test.levelCheck = levelCheck != 0;
            test.level = level;
            test.minWidth = minWidth;
            test.minHeight = minHeight;
            test.region = region.get();
            test.properties = properties.get();
            test.propertyCount = propertyCount;
            for (;;) {
                const FeaturePtr f(current->nextElement());
                if (f.isNull()) break;
                if (FeatureCollection::passes(test, *f, boxBuffer)) return f;
            }
        }
        current = java::util::EnumerationPtr();
        const std::int32_t count = selectors.isNull() ? 0 : selectors->length;
        if (index >= count) return FeaturePtr();
        const FeatureSelectorPtr s = (*selectors)[index++];
        if (s.isNull()) continue;
        const util::table::LOHashtablePtr table = collection->candidatesOf(s);
        if (table.isNull()) continue;
        current = table->elements();
        region = s->boundingbox;
        minWidth = s->min_bb_width;
        minHeight = s->min_bb_height;
        flagMask = s->flagMask;
        properties = s->properties;
        propertyCount = s->propertyCount;
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(SelectFeatureEnumeration)

}  // namespace com::kest::map::tarnel::feature
