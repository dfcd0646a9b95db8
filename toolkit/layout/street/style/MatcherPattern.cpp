#include "toolkit/layout/street/style/MatcherPattern.h"

#include "tolv/base/java/lang/Integer.h"
#include "toolkit/feature/props/PropertySet.h"
#include "toolkit/util/EmptyEnumeration.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::street::style {

namespace lang = java::lang;
using util::sdf::SDFUtil;

namespace {

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

// ".variation", which feature collections with a variation number set.
const lang::StringPtr& variationKey() {
    static const lang::StringPtr key = feature::props::PropertySet::internalKeyPrefix() + text("variation");
    return key;
}

}  // namespace

MatcherPattern::MatcherPattern() : box(new geo::BoundingBox()) {}

MatcherPattern::MatcherPattern(const ::com::kest::sdf::SDFNodePtr& node) : MatcherPattern() {
    init(node, util::locator::StreamLocatorPtr());
}

MatcherPattern::MatcherPattern(const MatcherPattern& other)
    : Extends(other),
      pattern(other.pattern),
      themeVariation(other.themeVariation),
      themeVariationCount(other.themeVariationCount),
      idClassRemainder(other.idClassRemainder),
      idClassModulus(other.idClassModulus),
      ppu(other.ppu),
      bbSize(other.bbSize),
      drawbbSize(other.drawbbSize),
      level(other.level),
      box(new geo::BoundingBox()) {}

MatcherPattern::~MatcherPattern() = default;

void MatcherPattern::init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr&) {
    ppu = SDFUtil::getInterval(config, text("ppu"), geo::IntervalPtr());
    bbSize = SDFUtil::getInterval(config, text("bbSize"), geo::IntervalPtr());
    drawbbSize = SDFUtil::getInterval(config, text("drawbbSize"), geo::IntervalPtr());
    level = SDFUtil::getInterval(config, text("level"), geo::IntervalPtr());
    themeVariation = config->getInt(text("themeVariation"), -1);
    const lang::StringPtr idClass = config->getString(text("idClass"), lang::StringPtr());
    if (idClass.isNull()) {
        idClassModulus = 0;
    } else {
        // Without "/" the modulus is the empty text, which is no number.
        const std::int32_t slash = idClass->indexOf(u'/');
        const lang::StringPtr before = slash < 0 ? idClass : idClass->substring(0, slash);
        const lang::StringPtr after = slash < 0 ? text("") : idClass->substring(slash + 1);
        const std::int32_t c = lang::Integer::parseInt(before);
        const std::int32_t m = lang::Integer::parseInt(after);
        idClassRemainder = static_cast<std::int64_t>(c) - 1;
        idClassModulus = m;
    }
    const lang::StringPtr patternText = config->getString(text("pattern"), lang::StringPtr());
    if (!patternText.isNull() && patternText->length() > 0) {
        const bool caseSensitive = config->getBoolean(text("caseSensitive"), true);
        pattern = feature::FeatureWildcardPatternPtr(new feature::FeatureWildcardPattern(patternText, caseSensitive));
    }
}

geo::IntervalPtr MatcherPattern::getPpuInterval() { return ppu; }

bool MatcherPattern::matches(const feature::FeaturePtr& f, const transform::DrawPointTransformationPtr& t) {
    if (themeVariation >= 0) {
        const feature::props::PropertySetPtr properties = f->getProperties();
        const lang::ObjectPtr v = properties.isNull() ? lang::ObjectPtr() : properties->getProperty(variationKey());
        // Collections store an Integer; anything else is no variation number.
        if (!lang::Object::instanceOf(v, lang::Integer::classInfo().get())) return false;
        if (themeVariationCount <= 0) return false;
        if (static_cast<std::int64_t>(lang::IntegerPtr(v)->intValue()) % themeVariationCount != themeVariation) {
            return false;
        }
    }
    if (idClassModulus > 0 && f->id % idClassModulus != idClassRemainder) return false;
    if (!ppu.isNull() && ppu->isOutside(t->ppu)) return false;
    if (!level.isNull() && level->isOutside(static_cast<double>(f->getLevel()))) return false;
    if (!bbSize.isNull() || !drawbbSize.isNull()) {
        f->getShape()->getBoundingBox(box);
        const double s = box->width > box->height ? box->width : box->height;
        if (!bbSize.isNull() && !bbSize->contains(s)) return false;
        if (!drawbbSize.isNull() && !drawbbSize->contains(t->ppu * s)) return false;
    }
    return pattern.isNull() || pattern->matches(f);
}

java::util::EnumerationPtr MatcherPattern::getPropertyKeys() {
    if (pattern.isNull()) return util::EmptyEnumeration::instance();
    return pattern->getPropertyNames();
}

TOLV_REGISTER_CLASS_AT_LOAD(MatcherPattern)

}  // namespace com::kest::map::tarnel::layout::street::style
