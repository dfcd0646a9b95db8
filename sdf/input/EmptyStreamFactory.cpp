#include "sdf/input/EmptyStreamFactory.h"

namespace com::kest::sdf::input {

EmptyStreamFactory::~EmptyStreamFactory() = default;

java::io::InputStreamPtr EmptyStreamFactory::openStream(const java::lang::StringPtr&) {
    return java::io::InputStreamPtr();
}

TOLV_REGISTER_CLASS_AT_LOAD(EmptyStreamFactory)

}  // namespace com::kest::sdf::input
