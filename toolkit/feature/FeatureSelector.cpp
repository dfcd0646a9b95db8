#include "toolkit/feature/FeatureSelector.h"

namespace com::kest::map::tarnel::feature {

namespace lang = java::lang;
using geo::BoundingRegion;
using geo::BoundingRegionPtr;

FeatureSelector::FeatureSelector() : featureBox(new geo::BoundingBox()) {}

FeatureSelector::FeatureSelector(const FeatureSelectorPtr& other) : FeatureSelector() { set(other); }

FeatureSelector::~FeatureSelector() = default;

lang::StringPtr FeatureSelector::toString() {
    lang::StringPtr out = FeaturePattern::toString();
    if (boundingbox.isNull()) {
        out += lang::String::fromUTF8("  boundingbox = null\n");
    } else {
        out += u"  boundingbox = " + boundingbox->toString() + u"\n";
    }
    out += u"  ppu = " + lang::Double::toString(ppu) + u"\n";
    out += u"  precision = " + lang::Double::toString(precision) + u"\n";
    out += u"  min_bb_width = " + lang::Double::toString(min_bb_width) + u"\n";
    out += u"  min_bb_height = " + lang::Double::toString(min_bb_height) + u"\n";
    return out;
}

void FeatureSelector::set(const FeatureSelectorPtr& other) {
    FeaturePattern::set(other);
    setBoundingBox(other->boundingbox);
    min_bb_width = other->min_bb_width;
    min_bb_height = other->min_bb_height;
    ppu = other->ppu;
    precision = other->precision;
}

void FeatureSelector::setBoundingBox(const BoundingRegionPtr& r) {
    if (r.isNull()) {
        // A second drop keeps the spare it already has.
        if (!boundingbox.isNull()) spareRegion = boundingbox;
        boundingbox = BoundingRegionPtr();
        return;
    }
    if (boundingbox.isNull()) {
        if (spareRegion.isNull()) {
            boundingbox = new BoundingRegion();
        } else {
            boundingbox = spareRegion;
            spareRegion = BoundingRegionPtr();
        }
    }
    boundingbox->set(r);
}

bool FeatureSelector::matches(const FeaturePtr& feature) {
    if (!FeaturePattern::matches(feature)) return false;
    if (feature->shape.isNull()) {
        featureBox->clear();
    } else {
        feature->shape->getBoundingBox(featureBox);
    }
    if (min_bb_width > featureBox->width || min_bb_height > featureBox->height) return false;
    return boundingbox.isNull() || boundingbox->intersects(featureBox);
}

TOLV_REGISTER_CLASS_AT_LOAD(FeatureSelector)

}  // namespace com::kest::map::tarnel::feature
