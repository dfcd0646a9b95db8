#pragma once
// The feature types a map configuration shows, edits or creates, by type name and by display
// name. Built once from the configuration and then only read, from any thread.
#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/feature/model/FeatureDescription.h"
#include "toolkit/util/locator/StreamLocator.h"
#include "toolkit/util/sdf/Initializable.h"
#include "toolkit/util/table/OOHashtable.h"

namespace com::kest::map::tarnel::feature::model {

TOLV_DECLARE_PTR(FeatureTypeModel, java::lang::ObjectPtr);
class FeatureTypeModel
    : public java::lang::Extends<FeatureTypeModel, java::lang::Object, util::sdf::Initializable> {
    TOLV_CLASS(FeatureTypeModel, "com.kest.map.tarnel.feature.model.FeatureTypeModel", Default)
public:
    // Both tables empty.
    FeatureTypeModel();
    // Shares both tables.
    FeatureTypeModel(const FeatureTypeModel&) = default;
    ~FeatureTypeModel() override;

    virtual FeatureDescriptionPtr getDescription(const java::lang::StringPtr& type);
    virtual FeatureDescriptionPtr getDescriptionByDisplayName(const java::lang::StringPtr& name);
    virtual java::util::EnumerationPtr getTypes();
    virtual java::util::EnumerationPtr getDisplayNames();
    virtual java::util::EnumerationPtr getDescriptions();
    // One type per sub-node, in the node's key order. byType starts empty; byDisplayName keeps
    // what an earlier init put there unless a new type takes the name. The first error ends the
    // init, with the types read before it kept.
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& locator) override;

    util::table::OOHashtablePtr byType;
    util::table::OOHashtablePtr byDisplayName;
};

}  // namespace com::kest::map::tarnel::feature::model
