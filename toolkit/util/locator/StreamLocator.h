#pragma once
// The type under which locators are handed to configured objects: a stream factory.
#include "sdf/input/StreamFactory.h"
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::util::locator {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(StreamLocator, ::com::kest::sdf::input::StreamFactoryPtr);
class StreamLocator : public java::lang::InterfaceExtends<StreamLocator, ::com::kest::sdf::input::StreamFactory> {
    TOLV_INTERFACE(StreamLocator, "com.kest.map.tarnel.util.locator.StreamLocator")
};

}  // namespace com::kest::map::tarnel::util::locator
