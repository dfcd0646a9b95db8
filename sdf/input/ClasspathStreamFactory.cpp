#include "sdf/input/ClasspathStreamFactory.h"

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::sdf::input {

namespace io = java::io;
namespace lang = java::lang;

ClasspathStreamFactory::~ClasspathStreamFactory() = default;

io::InputStreamPtr ClasspathStreamFactory::openStream(const lang::StringPtr& name) {
    if (name.isNull()) return io::InputStreamPtr();
    if (name->startsWith(lang::String::fromUTF8("/"))) return getClass()->getResourceAsStream(name);
    if (name->startsWith(lang::String::fromUTF8("http://"))) return io::InputStreamPtr();
    return getClass()->getResourceAsStream("/" + name);
}

TOLV_REGISTER_CLASS_AT_LOAD(ClasspathStreamFactory)

}  // namespace com::kest::sdf::input
