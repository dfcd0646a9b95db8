#include "toolkit/feature/FeatureSorter.h"

#include <utility>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Float.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/Long.h"
#include "tolv/base/java/lang/Number.h"
#include "tolv/base/java/lang/Throwable.h"

namespace com::kest::map::tarnel::feature {

namespace lang = java::lang;

namespace {

// Features without a usable value; never negated.
constexpr double kMissing = lang::Double::MAX_VALUE;

std::int64_t idOf(const FeatureSorterEntry& e) { return e.feature.isNull() ? INT64_MAX : e.feature->id; }

// The order of the heap: by key, then by id.
bool greater(const FeatureSorterEntry& a, const FeatureSorterEntry& b) {
    if (a.value != b.value) return a.value > b.value;
    return idOf(a) > idOf(b);
}

// Double first: the configured sort values are mostly floats.
bool isNumber(const lang::ObjectPtr& v) {
    return lang::Double::classInfo()->isInstance(v) || lang::Integer::classInfo()->isInstance(v) ||
           lang::Long::classInfo()->isInstance(v) || lang::Float::classInfo()->isInstance(v);
}

}  // namespace

FeatureSorter::FeatureSorter(const lang::StringPtr& sortProperty, std::int32_t sortKind, bool sortAscending)
    : entries(new Entries(0)) {
    setSortProperty(sortProperty, sortKind, sortAscending);
}

FeatureSorter::~FeatureSorter() = default;

void FeatureSorter::setSortProperty(const lang::StringPtr& sortProperty, std::int32_t sortKind, bool sortAscending) {
    property = sortProperty;
    kind = sortKind;
    if (sortProperty.isNull() || sortProperty->equals(u"#FeatureArea")) {
        kind = KIND_AREA;
        areaBox = new geo::BoundingBox();
    }
    ascending = sortAscending;
}

double FeatureSorter::propertyKey(const FeaturePtr& f) {
    try {
        if (f->properties.isNull()) return kMissing;
        const lang::ObjectPtr v = f->properties->getProperty(property);
        if (v.isNull()) return kMissing;
        if (isNumber(v)) return lang::NumberPtr(v)->doubleValue();
        return lang::Double::parseDouble(v->toString());
    } catch (const lang::ThrowablePtr&) {
        return kMissing;
    } catch (const char*) {
        // A property set that cannot be read ("NOT IMPLEMENTED").
        return kMissing;
    }
}

double FeatureSorter::keyOf(const FeaturePtr& f) {
    if (f.isNull()) return kMissing;
    if (kind == KIND_AREA) {
        if (areaBox.isNull()) areaBox = new geo::BoundingBox();
        if (f->shape.isNull()) {
            areaBox->clear();
        } else {
            f->shape->getBoundingBox(areaBox);
        }
        const double area = areaBox->width * areaBox->height;
        return ascending ? area : -area;
    }
    const double key = propertyKey(f);
    return ascending || key == kMissing ? key : -key;
}

void FeatureSorter::sort(const util::buffer::ObjectBufferPtr& in, const util::buffer::ObjectBufferPtr& out) {
    const std::int32_t held = in->array.isNull() ? 0 : in->array->length;
    const std::int32_t n = in->size < held ? in->size : held;
    if (entries->length < n) {
        EntriesPtr grown(new Entries(n));
        for (std::int32_t i = 0; i < n; ++i) {
            (*grown)[i] = i < entries->length ? (*entries)[i] : FeatureSorterEntryPtr(new FeatureSorterEntry());
        }
        entries = grown;
    }
    std::int32_t filled = 0;
    try {
        for (; filled < n; ++filled) {
            FeatureSorterEntry& e = *(*entries)[filled];
            e.feature = FeaturePtr(in->array->data[filled]);
            e.value = keyOf(e.feature);
        }
    } catch (...) {
        // The shape's exception goes to the caller; the sorter keeps no feature.
        for (std::int32_t i = 0; i <= filled && i < n; ++i) (*entries)[i]->feature = FeaturePtr();
        throw;
    }
    heapSort(entries, n);
    out->setSize(n);
    for (std::int32_t i = 0; i < n; ++i) {
        FeatureSorterEntry& e = *(*entries)[i];
        out->array->data[i] = e.feature;
        e.feature = FeaturePtr();
    }
}

void FeatureSorter::heapSort(const EntriesPtr& a, std::int32_t n) {
    if (n < 2) return;
    for (std::int32_t k = n / 2; k >= 1; --k) siftDown(a, n, k);
    while (n > 1) {
        std::swap((*a)[0], (*a)[n - 1]);
        --n;
        siftDown(a, n, 1);
    }
}

void FeatureSorter::siftDown(const EntriesPtr& a, std::int32_t n, std::int32_t k) {
    Entries& at = *a;
    // Moved, not copied: the entries change places without touching their counts.
    FeatureSorterEntryPtr x = std::move(at[k - 1]);
    while (k <= n / 2) {
        std::int32_t j = 2 * k;
        if (j < n && greater(*at[j], *at[j - 1])) ++j;
        if (greater(*x, *at[j - 1])) break;
        at[k - 1] = std::move(at[j - 1]);
        k = j;
    }
    at[k - 1] = std::move(x);
}

TOLV_REGISTER_CLASS_AT_LOAD(FeatureSorter)

}  // namespace com::kest::map::tarnel::feature
