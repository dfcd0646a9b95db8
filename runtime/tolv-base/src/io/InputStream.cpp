#include "tolv/base/java/io/InputStream.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace tolv::base::java::io {

InputStream::~InputStream() = default;

// A stream class gives its own source.
std::int32_t InputStream::read() { lang::throwNotImplemented(); }

void InputStream::close() {}

}  // namespace tolv::base::java::io
