#pragma once
// The street map's named label generators: each is made on first request from its entry in the
// configuration, by class or type name, and then shared by every layer that names it.
#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/layout/labeling/LabelGenerator.h"
#include "toolkit/util/locator/StreamLocator.h"
#include "toolkit/util/sdf/Initializable.h"
#include "toolkit/util/table/OOHashtable.h"

namespace com::kest::map::tarnel::layout::labeling {

TOLV_DECLARE_PTR(LabelGeneratorMap, java::lang::ObjectPtr);
class LabelGeneratorMap
    : public java::lang::Extends<LabelGeneratorMap, java::lang::Object, util::sdf::Initializable> {
    TOLV_CLASS(LabelGeneratorMap, "com.kest.map.tarnel.layout.labeling.LabelGeneratorMap", Default)
public:
    LabelGeneratorMap();
    LabelGeneratorMap(const LabelGeneratorMap&) = default;
    ~LabelGeneratorMap() override;

    // Forgets the generators and the configuration.
    virtual void dispose();
    virtual void clear();
    // The generator made earlier under the name, or a new one stored under it. A failure to make
    // it prints its stack trace on standard output and gives null, so the next request tries
    // again; before init it gives null and logs an error.
    virtual LabelGeneratorPtr getLabelGenerator(const java::lang::StringPtr& name);

    // Keeps a copy of the node and the locator; the generators made so far are dropped.
    void init(const ::com::kest::sdf::SDFNodePtr& node, const util::locator::StreamLocatorPtr& streamLocator) override;

    util::table::OOHashtablePtr generators;
    ::com::kest::sdf::SDFNodePtr config;
    util::locator::StreamLocatorPtr locator;
};

}  // namespace com::kest::map::tarnel::layout::labeling
