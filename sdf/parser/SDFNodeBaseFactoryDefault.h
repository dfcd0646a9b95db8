#pragma once
// The node factory a parser holds until it is given another: it makes no node, so a parser left
// with it fails wherever it needs one.
#include "sdf/parser/SDFNodeBaseFactory.h"

namespace com::kest::sdf::parser {

TOLV_DECLARE_PTR(SDFNodeBaseFactoryDefault, java::lang::ObjectPtr);
class SDFNodeBaseFactoryDefault
    : public java::lang::Extends<SDFNodeBaseFactoryDefault, java::lang::Object, SDFNodeBaseFactory> {
    TOLV_CLASS(SDFNodeBaseFactoryDefault, "com.kest.sdf.parser.SDFNodeBaseFactoryDefault", Default)
public:
    SDFNodeBaseFactoryDefault() = default;
    SDFNodeBaseFactoryDefault(const SDFNodeBaseFactoryDefault&) = default;
    ~SDFNodeBaseFactoryDefault() override;

    // Always null.
    SDFNodeSimplePtr createNode() override;
};

}  // namespace com::kest::sdf::parser
