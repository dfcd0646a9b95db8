#include "sdf/parser/SDFNodeBaseFactoryDefault.h"

namespace com::kest::sdf::parser {

SDFNodeBaseFactoryDefault::~SDFNodeBaseFactoryDefault() = default;

SDFNodeSimplePtr SDFNodeBaseFactoryDefault::createNode() { return SDFNodeSimplePtr(); }

TOLV_REGISTER_CLASS_AT_LOAD(SDFNodeBaseFactoryDefault)

}  // namespace com::kest::sdf::parser
