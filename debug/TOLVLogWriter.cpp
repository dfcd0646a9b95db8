#include "debug/TOLVLogWriter.h"

namespace com::kest::debug {

TOLVLogWriter::~TOLVLogWriter() = default;

void TOLVLogWriter::write(const java::lang::StringPtr&, const java::lang::ThrowablePtr&) {}

TOLV_REGISTER_CLASS_AT_LOAD(TOLVLogWriter)

}  // namespace com::kest::debug
