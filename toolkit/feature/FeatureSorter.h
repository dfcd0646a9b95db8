#pragma once
// Sorts a buffer of features by one numeric key, the value of a property (read as a number
// whatever its class) or the area of the bounding box, ties by id, so the order does not depend
// on the input order. Features without a usable value come last in both directions. The work
// entries are kept from sort to sort; one sorter (and its copies) serves one thread at a time.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/FeatureSorterEntry.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

namespace com::kest::map::tarnel::feature {

TOLV_DECLARE_PTR(FeatureSorter, java::lang::ObjectPtr);
class FeatureSorter : public java::lang::Extends<FeatureSorter, java::lang::Object> {
    TOLV_CLASS(FeatureSorter, "com.kest.map.tarnel.feature.FeatureSorter", None)
public:
    using Entries = java::lang::TypedObjectArray<FeatureSorterEntryPtr>;
    using EntriesPtr = java::lang::TypedObjectArrayPtr<FeatureSorterEntryPtr>;

    // The key kind of the area.
    static constexpr std::int32_t KIND_AREA = 3;

    // No entries yet, then setSortProperty.
    FeatureSorter(const java::lang::StringPtr& sortProperty, std::int32_t sortKind, bool sortAscending);
    // Shares the entries and the area box: the two must not sort at the same time.
    FeatureSorter(const FeatureSorter&) = default;
    ~FeatureSorter() override;

    // A null property or "#FeatureArea" sorts by area (kind 3, with a new work box).
    void setSortProperty(const java::lang::StringPtr& sortProperty, std::int32_t sortKind, bool sortAscending);
    // The features of in, sorted, into out; in may be out. An exception from a shape passes out.
    void sort(const util::buffer::ObjectBufferPtr& in, const util::buffer::ObjectBufferPtr& out);

    // Ascending by key, ties by the features' ids, over entries 0 .. n - 1.
    static void heapSort(const EntriesPtr& a, std::int32_t n);
    // Sifts the entry at 1-based position k down the max-heap of n entries.
    static void siftDown(const EntriesPtr& a, std::int32_t n, std::int32_t k);

    // Grows to the largest input, never shrinks.
    EntriesPtr entries;
    // Null for the area.
    java::lang::StringPtr property;
    std::int32_t kind = 0;
    bool ascending = true;
    // Set only for the area key.
    geo::BoundingBoxPtr areaBox;

private:
    double keyOf(const FeaturePtr& f);
    double propertyKey(const FeaturePtr& f);
};

}  // namespace com::kest::map::tarnel::feature
