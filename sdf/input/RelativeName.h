#pragma once
// Lexical confinement of a resource name read relative to a root directory.
#include "tolv/base/java/lang/StringPtr.h"

namespace com::kest::sdf::input {

namespace java = ::tolv::base::java;

// Whether the name, read component by component ("/" or "\" separated: "." and empty ones stay,
// ".." goes one level up, any other one down), never climbs above the directory it is taken
// relative to. Symbolic links are not resolved. A null name stays nowhere: false.
bool staysBelowRoot(const java::lang::StringPtr& name);

}  // namespace com::kest::sdf::input
