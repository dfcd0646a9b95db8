#pragma once
// Makes the nodes of the trees the configuration readers build.
#include "sdf/SDFNodeSimple.h"
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::sdf::parser {

namespace java = ::tolv::base::java;

TOLV_DECLARE_INTERFACE_PTR(SDFNodeBaseFactory);
class SDFNodeBaseFactory : public java::lang::InterfaceExtends<SDFNodeBaseFactory> {
    TOLV_INTERFACE(SDFNodeBaseFactory, "com.kest.sdf.parser.SDFNodeBaseFactory")
public:
    // A new empty node, or null when the factory makes none. Every implementing class provides
    // its own; this one throws "NOT IMPLEMENTED".
    virtual SDFNodeSimplePtr createNode();

    // The factory's new node; Exception "node factory created no node" when it gives none.
    static SDFNodeSimplePtr requireNode(const SDFNodeBaseFactoryPtr& factory);
};

}  // namespace com::kest::sdf::parser
