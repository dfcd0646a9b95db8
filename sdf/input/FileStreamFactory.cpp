#include "sdf/input/FileStreamFactory.h"

#include "sdf/input/RelativeName.h"
#include "tolv/base/java/io/FileInputStream.h"
#include "tolv/base/java/lang/Class.h"

namespace com::kest::sdf::input {

namespace io = java::io;
namespace lang = java::lang;

FileStreamFactory::FileStreamFactory() = default;

FileStreamFactory::FileStreamFactory(const lang::StringPtr& basePath) { setBasePath(basePath); }

FileStreamFactory::~FileStreamFactory() = default;

lang::StringPtr FileStreamFactory::toString() {
    if (basePath_.isNull()) return getClass()->getName() + "(no base path)";
    return getClass()->getName() + "(" + basePath_ + ")";
}

void FileStreamFactory::setBasePath(const lang::StringPtr& basePath) { basePath_ = basePath; }

io::FilePtr FileStreamFactory::getFile(const lang::StringPtr& name) {
    if (name.isNull()) return io::FilePtr();
    io::FilePtr candidate(new io::File(name));
    if (!basePath_.isNull() && !candidate->isAbsolute()) {
        if (!staysBelowRoot(name)) return io::FilePtr();
        const io::FilePtr joined(new io::File(basePath_, name));
        candidate = new io::File(joined->getAbsolutePath());
    }
    return candidate->exists() ? candidate : io::FilePtr();
}

io::InputStreamPtr FileStreamFactory::openStream(const lang::StringPtr& name) {
    const io::FilePtr file = getFile(name);
    if (file.isNull()) return io::InputStreamPtr();
    return io::InputStreamPtr(new io::FileInputStream(file));
}

TOLV_REGISTER_CLASS_AT_LOAD(FileStreamFactory)

}  // namespace com::kest::sdf::input
