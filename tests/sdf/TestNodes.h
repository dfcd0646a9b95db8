#pragma once
// Node classes of the tree tests: one made by name, one the registry cannot make.
#include "sdf/SDFNode.h"

namespace velmo::test {

class MadeNode;
using MadeNodePtr = ::tolv::base::java::lang::TypedPtr<MadeNode, ::com::kest::sdf::SDFNodePtr>;
class MadeNode : public ::tolv::base::java::lang::Extends<MadeNode, ::com::kest::sdf::SDFNode> {
    TOLV_CLASS(MadeNode, "velmo.test.MadeNode", Default)
public:
    MadeNode() = default;
    MadeNode(const MadeNode&) = default;
};

class UnmadeNode;
using UnmadeNodePtr = ::tolv::base::java::lang::TypedPtr<UnmadeNode, ::com::kest::sdf::SDFNodePtr>;
class UnmadeNode : public ::tolv::base::java::lang::Extends<UnmadeNode, ::com::kest::sdf::SDFNode> {
    TOLV_CLASS(UnmadeNode, "velmo.test.UnmadeNode", None)
public:
    UnmadeNode() = default;
    UnmadeNode(const UnmadeNode&) = default;
};

}  // namespace velmo::test
