#pragma once
// Map-file names from configurations may carry a URL scheme ("file:/data/x.kvdf"). A colon is legal
// in file and directory names here, so only a real scheme prefix is dropped, never part of a path.
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::feature::kvdf {

// The path without its scheme prefix: two or more characters before the first colon, none of
// them a '/'. Every other path (a drive letter, a colon inside a directory name) comes back whole.
::tolv::base::java::lang::StringPtr withoutSchemePrefix(const ::tolv::base::java::lang::StringPtr& path);

}  // namespace com::kest::map::tarnel::feature::kvdf
