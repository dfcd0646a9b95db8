#pragma once
// The name the system shows for the calling thread.
#include <pthread.h>

#include <string>

namespace velmo::test {

inline std::string systemThreadName() {
    char name[64] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) return "<unreadable>";
    return name;
}

}  // namespace velmo::test
