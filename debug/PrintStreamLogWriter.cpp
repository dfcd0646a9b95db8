#include "debug/PrintStreamLogWriter.h"

#include "tolv/base/java/lang/NullPointerException.h"

namespace com::kest::debug {

namespace {

const java::io::PrintStreamPtr& nonNullStream(const java::io::PrintStreamPtr& stream) {
    if (stream.isNull()) throw java::lang::NullPointerExceptionPtr(new java::lang::NullPointerException());
    return stream;
}

}  // namespace

PrintStreamLogWriter::PrintStreamLogWriter(const java::io::PrintStreamPtr& stream) : out(nonNullStream(stream)) {}

PrintStreamLogWriter::~PrintStreamLogWriter() = default;

void PrintStreamLogWriter::write(const java::lang::StringPtr& line, const java::lang::ThrowablePtr& throwable) {
    const java::io::PrintStreamPtr stream = out.get();
    stream->print(line);
    if (!throwable.isNull()) throwable->printStackTrace(stream);
}

void PrintStreamLogWriter::setPrintStream(const java::io::PrintStreamPtr& stream) { out.set(nonNullStream(stream)); }

TOLV_REGISTER_CLASS_AT_LOAD(PrintStreamLogWriter)

}  // namespace com::kest::debug
