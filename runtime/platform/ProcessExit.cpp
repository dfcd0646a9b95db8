#include "runtime/platform/ProcessExit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace com::kest::platform {

void exitProcess(int code) noexcept {
    // The C++ streams first: unsynchronised ones keep their own buffers in front of stdio.
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace com::kest::platform
