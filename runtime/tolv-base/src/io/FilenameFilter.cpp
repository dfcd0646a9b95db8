#include "tolv/base/java/io/FilenameFilter.h"

namespace tolv::base::java::io {

FilenameFilter::~FilenameFilter() = default;

}  // namespace tolv::base::java::io
