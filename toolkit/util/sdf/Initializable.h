#pragma once
// A class that configures itself from the node that describes it.
#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/util/locator/StreamLocator.h"

namespace com::kest::map::tarnel::util::sdf {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(Initializable);
class Initializable : public java::lang::InterfaceExtends<Initializable> {
    TOLV_INTERFACE(Initializable, "com.kest.map.tarnel.util.sdf.Initializable")
public:
    // Reads the settings from config and opens what it names through locator; a bad setting
    // throws, as a rule through config's throwError. Implementing classes provide it; this one
    // throws "NOT IMPLEMENTED".
    virtual void init(const ::com::kest::sdf::SDFNodePtr& config, const locator::StreamLocatorPtr& locator);
};

}  // namespace com::kest::map::tarnel::util::sdf
