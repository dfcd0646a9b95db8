#include "toolkit/util/locator/FileResourceLocator.h"

#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::util::locator {

namespace io = java::io;
namespace lang = java::lang;

FileResourceLocator::FileResourceLocator() = default;

FileResourceLocator::FileResourceLocator(const lang::StringPtr& basePath) : Extends(basePath) {}

FileResourceLocator::~FileResourceLocator() = default;

io::InputStreamPtr FileResourceLocator::openStream(const lang::StringPtr& name) {
    return FileStreamFactory::openStream(name);
}

io::FilePtr FileResourceLocator::getFile(const lang::StringPtr& name) { return FileStreamFactory::getFile(name); }

io::FileArrayPtr FileResourceLocator::getFiles(const lang::StringPtr& name) {
    const io::FilePtr file = getFile(name);
    if (file.isNull()) return io::FileArrayPtr();
    return io::FileArrayPtr(new io::FileArray({file}));
}

render::RenderImagePtr FileResourceLocator::createImage(const lang::ByteArrayPtr&) { return render::RenderImagePtr(); }

render::RenderImagePtr FileResourceLocator::getImage(const lang::StringPtr&) { return render::RenderImagePtr(); }

java::net::URLPtr FileResourceLocator::getURL(const lang::StringPtr& name) {
    try {
        const io::FilePtr file = getFile(name);
        if (file.isNull()) return java::net::URLPtr();
        return java::net::URLPtr(new java::net::URL("file://" + file->getAbsolutePath()));
    } catch (const lang::ExceptionPtr&) {
        return java::net::URLPtr();
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(FileResourceLocator)

}  // namespace com::kest::map::tarnel::util::locator
