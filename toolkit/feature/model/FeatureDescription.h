#pragma once
// One feature type of the type model: its geometry, the name it is shown under and its
// properties. Read-only once configured, so any thread may ask it.
#include <cstdint>

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/model/PropertyDescription.h"
#include "toolkit/util/locator/StreamLocator.h"
#include "toolkit/util/sdf/Initializable.h"
#include "toolkit/util/table/OOHashtable.h"

namespace com::kest::map::tarnel::feature::model {

TOLV_DECLARE_PTR(FeatureDescription, java::lang::ObjectPtr);
class FeatureDescription
    : public java::lang::Extends<FeatureDescription, java::lang::Object, util::sdf::Initializable> {
    TOLV_CLASS(FeatureDescription, "com.kest.map.tarnel.feature.model.FeatureDescription", Default)
public:
    static constexpr std::int32_t SINGLE_POINT = 0;
    static constexpr std::int32_t SINGLE_LINE = 1;
    static constexpr std::int32_t SINGLE_AREA = 2;

    // No texts, no properties, single point.
    FeatureDescription();
    // Shares the texts and the property table.
    FeatureDescription(const FeatureDescription&) = default;
    ~FeatureDescription() override;

    virtual java::lang::StringPtr getType();
    virtual java::lang::StringPtr getDescription();
    virtual std::int32_t getGeometryType();
    virtual java::lang::StringPtr getDisplayName();
    virtual PropertyDescriptionPtr getPropertyDescription(const java::lang::StringPtr& propertyName);
    virtual java::util::EnumerationPtr getPropertyDescriptions();
    // The display name after its last "/", or all of it.
    virtual java::lang::StringPtr getShortDisplayName();
    // The type, then the default of every property that is not optional, in table order. The
    // shared empty property set is first replaced by an own set.
    virtual void initFeature(const FeaturePtr& feature);
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;

    java::lang::StringPtr type;
    java::lang::StringPtr displayName;
    java::lang::StringPtr description;
    util::table::OOHashtablePtr properties;
    std::int32_t geometryType = SINGLE_POINT;
};

}  // namespace com::kest::map::tarnel::feature::model
