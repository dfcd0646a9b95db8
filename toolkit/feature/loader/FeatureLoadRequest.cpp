#include "toolkit/feature/loader/FeatureLoadRequest.h"

namespace com::kest::map::tarnel::feature::loader {

namespace lang = java::lang;

FeatureLoadRequest::FeatureLoadRequest(const FeatureSelectorPtr& s) : Extends(s) {}

FeatureLoadRequest::FeatureLoadRequest(const FeatureLoadRequestPtr& r)
    : Extends(static_cast<const FeatureSelectorPtr&>(r)), load_shape(r->load_shape) {
    if (r->load_properties.isNull()) return;
    const NamesPtr& names = r->load_properties;
    load_properties = new Names(names->length);
    for (std::int32_t i = 0; i < names->length; ++i) (*load_properties)[i] = (*names)[i];
}

FeatureLoadRequest::~FeatureLoadRequest() = default;

lang::StringPtr FeatureLoadRequest::toString() {
    lang::StringPtr out = FeatureSelector::toString();
    out += u"  load_shape = " + lang::String::valueOf(load_shape) + u"\n";
    if (load_properties.isNull()) {
        out += lang::String::fromUTF8("  load_properties = null\n");
        return out;
    }
    out += lang::String::fromUTF8("  load_properties = [");
    for (std::int32_t i = 0; i < load_properties->length; ++i) {
        if (i > 0) out += lang::String::fromUTF8(",");
        out += lang::String::valueOf(lang::ObjectPtr((*load_properties)[i]));
    }
    out += lang::String::fromUTF8("]\n");
    return out;
}

TOLV_REGISTER_CLASS_AT_LOAD(FeatureLoadRequest)

}  // namespace com::kest::map::tarnel::feature::loader
