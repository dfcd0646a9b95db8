#include "runtime/platform/ThreadId.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace com::kest::platform {

std::uint32_t currentThreadId() {
    thread_local const std::uint32_t id = static_cast<std::uint32_t>(syscall(SYS_gettid));
    return id;
}

void setCurrentThreadName(const char* utf8) {
    if (utf8 == nullptr) return;
    int length = 0;
    while (length < kThreadNameBytes + 1 && utf8[length] != '\0') ++length;
    if (length > kThreadNameBytes) {
        length = kThreadNameBytes;
        // Back over the continuation bytes (10xxxxxx) of a character cut at the limit.
        while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) --length;
    }
    char name[kThreadNameBytes + 1];
    for (int i = 0; i < length; ++i) name[i] = utf8[i];
    name[length] = '\0';
    pthread_setname_np(pthread_self(), name);
}

}  // namespace com::kest::platform
