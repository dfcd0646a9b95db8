#include "capi/src/ApiLock.h"

#include <new>

namespace com::kest::quor::capi {

namespace {
// A named array, so no equal literal elsewhere (a host's, a test's) can share its address.
const char hiddenMutexText[] = "HIDDEN_MUTEX";
}  // namespace

const char* const hiddenMutexKey = hiddenMutexText;

RecursiveMutex& apiMutex() {
    alignas(RecursiveMutex) static unsigned char storage[sizeof(RecursiveMutex)];
    static RecursiveMutex* const mutex = ::new (static_cast<void*>(storage)) RecursiveMutex();
    return *mutex;
}

}  // namespace com::kest::quor::capi
