#include "toolkit/feature/kvdf/PointTable.h"

#include <algorithm>

namespace com::kest::map::tarnel::feature::kvdf {

const com::kest::base::KVector<PointTable::Entry>& PointTable::sorted() {
    if (sorted_) return entries_;
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.reference != b.reference ? a.reference < b.reference : a.order < b.order;
    });
    std::size_t out = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (out > 0 && entries_[out - 1].reference == e.reference) {
            Entry& kept = entries_[out - 1];
            if (e.replace || e.point.kind < kept.point.kind) kept.point = e.point;
            continue;
        }
        entries_[out++] = e;
    }
    entries_.resize(out);
    sorted_ = true;
    return entries_;
}

}  // namespace com::kest::map::tarnel::feature::kvdf
