#include "tolv/base/java/io/FileNotFoundException.h"

namespace tolv::base::java::io {

TOLV_EXCEPTION_SOURCE(FileNotFoundException)

}  // namespace tolv::base::java::io
