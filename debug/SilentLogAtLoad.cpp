// When the library loads, log lines are discarded until a host installs a writer that prints.
// Nothing refers to this file: only a link that takes the whole component (the shared library)
// runs it, so programs that link the static library keep the default writer on standard output.
#include "debug/Debug.h"
#include "debug/TOLVLogWriter.h"

namespace com::kest::debug {

namespace {
[[maybe_unused]] const bool silencedAtLoad = (Debug::setLogWriter(LogWriterPtr(new TOLVLogWriter())), true);
}  // namespace

}  // namespace com::kest::debug
