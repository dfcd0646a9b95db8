#include "toolkit/util/locator/ClasspathResourceLocator.h"

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::util::locator {

namespace io = java::io;
namespace lang = java::lang;

ClasspathResourceLocator::ClasspathResourceLocator() = default;

ClasspathResourceLocator::~ClasspathResourceLocator() = default;

lang::StringPtr ClasspathResourceLocator::toString() { return getClass()->getName(); }

io::InputStreamPtr ClasspathResourceLocator::openStream(const lang::StringPtr& name) {
    return ClasspathStreamFactory::openStream(name);
}

io::FilePtr ClasspathResourceLocator::getFile(const lang::StringPtr&) { return io::FilePtr(); }

io::FileArrayPtr ClasspathResourceLocator::getFiles(const lang::StringPtr&) { return io::FileArrayPtr(); }

render::RenderImagePtr ClasspathResourceLocator::createImage(const lang::ByteArrayPtr&) {
    return render::RenderImagePtr();
}

render::RenderImagePtr ClasspathResourceLocator::getImage(const lang::StringPtr&) { return render::RenderImagePtr(); }

java::net::URLPtr ClasspathResourceLocator::getURL(const lang::StringPtr& name) {
    if (name.isNull() || name->startsWith(lang::String::fromUTF8("http://"))) return java::net::URLPtr();
    if (name->startsWith(lang::String::fromUTF8("/"))) return getClass()->getResource(name);
    return getClass()->getResource("/" + name);
}

TOLV_REGISTER_CLASS_AT_LOAD(ClasspathResourceLocator)

}  // namespace com::kest::map::tarnel::util::locator
