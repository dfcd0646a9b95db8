#include "sdf/parser/SDFNodeBaseFactory.h"

#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::sdf::parser {

SDFNodeSimplePtr SDFNodeBaseFactory::createNode() { java::lang::throwNotImplemented(); }

SDFNodeSimplePtr SDFNodeBaseFactory::requireNode(const SDFNodeBaseFactoryPtr& factory) {
    SDFNodeSimplePtr node = factory->createNode();
    if (node.isNull()) {
        throw java::lang::ExceptionPtr(new java::lang::Exception(java::lang::String::fromUTF8("node factory created no node")));
    }
    return node;
}

TOLV_REGISTER_CLASS_AT_LOAD(SDFNodeBaseFactory)

}  // namespace com::kest::sdf::parser
