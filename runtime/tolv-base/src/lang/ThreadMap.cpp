#include "ThreadMap.h"

#include <new>

namespace tolv::base::java::lang::detail {

ThreadMap& ThreadMap::instance() {
    alignas(ThreadMap) static unsigned char storage[sizeof(ThreadMap)];
    static ThreadMap* const map = new (storage) ThreadMap();
    return *map;
}

}  // namespace tolv::base::java::lang::detail
