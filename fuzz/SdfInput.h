#pragma once
// SDF text of a fuzz input read into a tree, includes answered by a locator that has nothing.
#include <string>

#include "sdf/SDFNode.h"
#include "sdf/input/EmptyStreamFactory.h"
#include "sdf/parser/SDFParser.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Exception.h"

namespace velmo::fuzz {

inline ::com::kest::sdf::SDFNodePtr parsedSdf(const std::string& text) {
    const ::com::kest::sdf::parser::SDFParserPtr parser(new ::com::kest::sdf::parser::SDFParser());
    return parser->parse(velmo::test::bytesOf(text), velmo::test::s("fuzz"),
                         ::com::kest::sdf::input::StreamFactoryPtr(new ::com::kest::sdf::input::EmptyStreamFactory()));
}

// Reads SDF text into tree; false for binary SDF (it has its own target) and for text the parser refuses.
inline bool readTextSdf(const std::string& text, ::com::kest::sdf::SDFNodePtr& tree) {
    if (text.rfind("$csdf$", 0) == 0) return false;
    try {
        tree = parsedSdf(text);
    } catch (const ::tolv::base::java::lang::ExceptionPtr&) {
        return false;
    }
    return true;
}

}  // namespace velmo::fuzz
