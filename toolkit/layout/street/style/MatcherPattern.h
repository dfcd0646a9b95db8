#pragma once
// Which features one style variation applies to: a theme variation, an id class, ranges of scale,
// level and size, and a feature pattern, tested from the cheap integer tests to the box and the
// wildcard tests. Painting thread only: the scratch box is rewritten by every size test.
#include <cstdint>

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/FeatureWildcardPattern.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/Interval.h"
#include "toolkit/layout/street/transform/DrawPointTransformation.h"
#include "toolkit/util/locator/StreamLocator.h"

namespace com::kest::map::tarnel::layout::street::style {

namespace java = ::tolv::base::java;
namespace geo = ::com::kest::map::tarnel::geo;

TOLV_DECLARE_PTR(MatcherPattern, java::lang::ObjectPtr);
class MatcherPattern : public java::lang::Extends<MatcherPattern, java::lang::Object> {
    TOLV_CLASS(MatcherPattern, "com.kest.map.tarnel.layout.street.style.MatcherPattern", Default)
public:
    // No test at all: matches every feature.
    MatcherPattern();
    // The defaults, then init with the node.
    explicit MatcherPattern(const ::com::kest::sdf::SDFNodePtr& node);
    // Shares the intervals and the pattern; a scratch box of its own.
    MatcherPattern(const MatcherPattern& other);
    ~MatcherPattern() override;

    // "ppu", "bbSize", "drawbbSize", "level", "themeVariation", "idClass" (c/m), "pattern" and
    // "caseSensitive". An unreadable interval or id class throws.
    virtual void init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator);
    virtual geo::IntervalPtr getPpuInterval();
    virtual bool matches(const feature::FeaturePtr& feature, const transform::DrawPointTransformationPtr& t);
    // The property names the pattern reads; empty without pattern.
    virtual java::util::EnumerationPtr getPropertyKeys();

    feature::FeatureWildcardPatternPtr pattern;
    // -1: no theme-variation test.
    std::int32_t themeVariation = -1;
    // Set by the matcher to the largest theme variation of its list plus one; 64 bits, so that
    // the largest int still gets its count.
    std::int64_t themeVariationCount = 1;
    // c - 1 of "c/m", in 64 bits for the same reason.
    std::int64_t idClassRemainder = 0;
    // 0: no id-class test.
    std::int32_t idClassModulus = 0;
    geo::IntervalPtr ppu;
    geo::IntervalPtr bbSize;
    geo::IntervalPtr drawbbSize;
    geo::IntervalPtr level;

private:
    geo::BoundingBoxPtr box;
};

}  // namespace com::kest::map::tarnel::layout::street::style
