#include "toolkit/feature/loader/FeatureLoadBlock.h"

#include <algorithm>

#include "tolv/base/java/lang/Double.h"

namespace com::kest::map::tarnel::feature::loader {

namespace lang = java::lang;

namespace {

lang::StringPtr countText(const lang::LongArrayPtr& ids) {
    return ids.isNull() ? lang::String::fromUTF8("null") : lang::String::valueOf(ids->length);
}

}  // namespace

FeatureLoadBlock::FeatureLoadBlock()
    : region(new geo::BoundingRegion()), minPpu(-lang::Double::MAX_VALUE), maxPpu(lang::Double::MAX_VALUE) {}

FeatureLoadBlock::FeatureLoadBlock(const FeatureLoadRequestPtr& r) : FeatureLoadBlock() {
    RequestsPtr one(new Requests(1));
    (*one)[0] = r;
    setRequests(one);
}

FeatureLoadBlock::FeatureLoadBlock(const RequestsPtr& rs) : FeatureLoadBlock() { setRequests(rs); }

FeatureLoadBlock::~FeatureLoadBlock() = default;

void FeatureLoadBlock::setRequests(const RequestsPtr& rs) {
    requests = rs;
    region->clear();
    if (rs.isNull() || rs->length == 0) return;
    double low = (*rs)[0]->ppu;
    double high = low;
    for (std::int32_t i = 0; i < rs->length; ++i) {
        const FeatureLoadRequestPtr& r = (*rs)[i];
        low = std::min(low, r->ppu);
        high = std::max(high, r->ppu);
        const geo::BoundingRegionPtr& boxes = r->boundingbox;
        if (boxes.isNull()) continue;
        const std::int32_t n = boxes->getSize();
        for (std::int32_t b = 0; b < n; ++b) region->add(boxes->getBox(b));
    }
    minPpu = low;
    maxPpu = high;
}

lang::StringPtr FeatureLoadBlock::toString() {
    lang::StringPtr out = lang::String::fromUTF8("FeatureLoadBlock");
    out += u"\n  object ids: " + countText(objectIds);
    out += u"\n  name ids:   " + countText(nameIds);
    out += u"\n  region:     " + region->toString();
    out += u"\n  ppu:        [" + lang::Double::toString(minPpu) + u"," + lang::Double::toString(maxPpu) + u"]";
    out += u"\n  level:      " + lang::String::valueOf(stampedLevel());
    if (requests.isNull()) {
        out += lang::String::fromUTF8("\n  requests: null");
        return out;
    }
    out += lang::String::fromUTF8("\n  requests:");
    for (std::int32_t i = 0; i < requests->length; ++i) {
        out += u"\n  ---------- " + lang::String::valueOf(i) + u" ----------\n" + (*requests)[i]->toString();
    }
    return out;
}

TOLV_REGISTER_CLASS_AT_LOAD(FeatureLoadBlock)

}  // namespace com::kest::map::tarnel::feature::loader
