#include "toolkit/layout/street/FeatureLabelGeneratorEntry.h"

#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::street {

namespace lang = java::lang;

namespace {

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

lang::StringPtr templateOf(const ::com::kest::sdf::SDFNodePtr& node) {
    const lang::StringPtr key = node->getString(text("key"), lang::StringPtr());
    if (!key.isNull()) return text("${") + key + text("}");
    return node->getString(text("text"));
}

}  // namespace

FeatureLabelGeneratorEntry::FeatureLabelGeneratorEntry(const ::com::kest::sdf::SDFNodePtr& node)
    : textFactory(new feature::FeatureStringFactory(templateOf(node))),
      generatorName(node->getString(text("generator"))),
      visibility(util::sdf::SDFUtil::getInterval(node, text("visibility"), geo::IntervalPtr())),
      priority(node->getInt(text("priority"), 0)) {}

FeatureLabelGeneratorEntry::FeatureLabelGeneratorEntry(const lang::StringPtr& pattern,
                                                       const labeling::LabelGeneratorPtr& resolved)
    : textFactory(new feature::FeatureStringFactory(pattern)), generator(resolved) {}

FeatureLabelGeneratorEntry::~FeatureLabelGeneratorEntry() = default;

bool FeatureLabelGeneratorEntry::isVisible(double ppu) { return visibility.isNull() || visibility->contains(ppu); }

TOLV_REGISTER_CLASS_AT_LOAD(FeatureLabelGeneratorEntry)

}  // namespace com::kest::map::tarnel::layout::street
