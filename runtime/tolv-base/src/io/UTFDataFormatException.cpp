#include "tolv/base/java/io/UTFDataFormatException.h"

namespace tolv::base::java::io {

TOLV_EXCEPTION_SOURCE(UTFDataFormatException)

}  // namespace tolv::base::java::io
