#pragma once
// An ordered list of locators: each lookup asks the members in order and takes the first result.
#include "sdf/input/CombinedStreamFactory.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/util/locator/ResourceLocator.h"

namespace com::kest::map::tarnel::util::locator {

// A member that is only a stream factory takes part in openStream; the other lookups and the
// text form fail on it with the runtime's cast error.
TOLV_DECLARE_PTR(CombinedResourceLocator, ::com::kest::sdf::input::CombinedStreamFactoryPtr);
class CombinedResourceLocator
    : public java::lang::Extends<CombinedResourceLocator, ::com::kest::sdf::input::CombinedStreamFactory,
                                 ResourceLocator> {
    TOLV_CLASS(CombinedResourceLocator, "com.kest.map.tarnel.util.locator.CombinedResourceLocator", Default)
public:
    CombinedResourceLocator();
    // A copy shares the member list.
    CombinedResourceLocator(const CombinedResourceLocator&) = default;
    ~CombinedResourceLocator() override;

    // The class name, then every line of each member's text form indented by two blanks.
    java::lang::StringPtr toString() override;

    java::io::InputStreamPtr openStream(const java::lang::StringPtr& name) override;
    java::io::FilePtr getFile(const java::lang::StringPtr& name) override;
    // Every member's files in member order, duplicates kept; null when there are none.
    java::io::FileArrayPtr getFiles(const java::lang::StringPtr& name) override;
    render::RenderImagePtr createImage(const java::lang::ByteArrayPtr& data) override;
    render::RenderImagePtr getImage(const java::lang::StringPtr& name) override;
    java::net::URLPtr getURL(const java::lang::StringPtr& name) override;

private:
    // Member i seen as a locator, null past the end of the list as it is now.
    ResourceLocatorPtr locatorAt(std::int32_t i);
    // The first non-null result of the lookup over the members.
    template <class Result, class Lookup>
    Result firstHit(Lookup lookup);
};

}  // namespace com::kest::map::tarnel::util::locator
