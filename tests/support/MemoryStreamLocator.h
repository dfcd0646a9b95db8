#pragma once
// The in-memory stream factory as a locator, for configured objects that take a StreamLocator:
// the names, bytes and open counts are the factory's own.
#include "support/MemoryStreamFactory.h"
#include "toolkit/util/locator/StreamLocator.h"

namespace velmo::test {

class MemoryStreamLocator;
using MemoryStreamLocatorPtr = ::tolv::base::java::lang::TypedPtr<MemoryStreamLocator, MemoryStreamFactoryPtr>;

class MemoryStreamLocator
    : public ::tolv::base::java::lang::Extends<MemoryStreamLocator, MemoryStreamFactory,
                                               ::com::kest::map::tarnel::util::locator::StreamLocator> {
    TOLV_CLASS(MemoryStreamLocator, "velmo.test.MemoryStreamLocator", None)
public:
    MemoryStreamLocator() = default;
    MemoryStreamLocator(const MemoryStreamLocator&) = default;

    // One answer for both interfaces.
    ::tolv::base::java::io::InputStreamPtr openStream(const ::tolv::base::java::lang::StringPtr& name) override {
        return MemoryStreamFactory::openStream(name);
    }
};

}  // namespace velmo::test
