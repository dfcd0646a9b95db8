#include "sdf/input/StreamFactory.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::sdf::input {

java::io::InputStreamPtr StreamFactory::openStream(const java::lang::StringPtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(StreamFactory)

}  // namespace com::kest::sdf::input
