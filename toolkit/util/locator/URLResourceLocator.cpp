#include "toolkit/util/locator/URLResourceLocator.h"

namespace com::kest::map::tarnel::util::locator {

namespace io = java::io;
namespace lang = java::lang;

URLResourceLocator::URLResourceLocator() = default;

URLResourceLocator::URLResourceLocator(const lang::StringPtr& baseURL) : Extends(baseURL) {}

URLResourceLocator::~URLResourceLocator() = default;

io::InputStreamPtr URLResourceLocator::openStream(const lang::StringPtr& name) {
    return URLStreamFactory::openStream(name);
}

io::FilePtr URLResourceLocator::getFile(const lang::StringPtr&) { return io::FilePtr(); }

io::FileArrayPtr URLResourceLocator::getFiles(const lang::StringPtr&) { return io::FileArrayPtr(); }

render::RenderImagePtr URLResourceLocator::createImage(const lang::ByteArrayPtr&) { return render::RenderImagePtr(); }

render::RenderImagePtr URLResourceLocator::getImage(const lang::StringPtr&) { return render::RenderImagePtr(); }

java::net::URLPtr URLResourceLocator::getURL(const lang::StringPtr& name) { return URLStreamFactory::getURL(name); }

TOLV_REGISTER_CLASS_AT_LOAD(URLResourceLocator)

}  // namespace com::kest::map::tarnel::util::locator
