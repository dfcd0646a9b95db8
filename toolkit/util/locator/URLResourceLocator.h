#pragma once
// Resources as URL texts, or as names below a base URL.
#include "sdf/input/URLStreamFactory.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/util/locator/ResourceLocator.h"

namespace com::kest::map::tarnel::util::locator {

TOLV_DECLARE_PTR(URLResourceLocator, ::com::kest::sdf::input::URLStreamFactoryPtr);
class URLResourceLocator
    : public java::lang::Extends<URLResourceLocator, ::com::kest::sdf::input::URLStreamFactory, ResourceLocator> {
    TOLV_CLASS(URLResourceLocator, "com.kest.map.tarnel.util.locator.URLResourceLocator", Default)
public:
    URLResourceLocator();
    explicit URLResourceLocator(const java::lang::StringPtr& baseURL);
    URLResourceLocator(const URLResourceLocator&) = default;
    ~URLResourceLocator() override;

    java::io::InputStreamPtr openStream(const java::lang::StringPtr& name) override;
    // URL resources are no files and no images: null.
    java::io::FilePtr getFile(const java::lang::StringPtr& name) override;
    java::io::FileArrayPtr getFiles(const java::lang::StringPtr& name) override;
    render::RenderImagePtr createImage(const java::lang::ByteArrayPtr& data) override;
    render::RenderImagePtr getImage(const java::lang::StringPtr& name) override;
    // The URL factory's lookup, the one both the factory and the URL-locator slots reach.
    java::net::URLPtr getURL(const java::lang::StringPtr& name) override;
};

}  // namespace com::kest::map::tarnel::util::locator
