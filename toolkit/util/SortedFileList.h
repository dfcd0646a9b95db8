#pragma once
// A directory's entries in name order (UTF-16 units, as String::compareTo), so that the map-file
// loaders attach the files of a directory in the same order on every system.
#include "tolv/base/java/io/File.h"

namespace com::kest::map::tarnel::util {

// The entries of the directory sorted by name; an empty array when it cannot be listed (the
// runtime gives an unreadable directory as empty) or is no directory.
::tolv::base::java::io::FileArrayPtr listFilesByName(const ::tolv::base::java::io::FilePtr& directory);

}  // namespace com::kest::map::tarnel::util
