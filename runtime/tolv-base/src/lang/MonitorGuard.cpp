#include "tolv/base/java/lang/MonitorGuard.h"

#include <mutex>

namespace tolv::base::java::lang {

namespace {
std::recursive_mutex& monitorLock() {
    static std::recursive_mutex lock;
    return lock;
}
}  // namespace

MonitorGuard::MonitorGuard(const ObjectPtr& object) {
    if (object.isNull()) return;
    monitorLock().lock();
    object_ = object;
}

MonitorGuard::~MonitorGuard() {
    // The reference goes after the lock, with the member.
    if (!object_.isNull()) monitorLock().unlock();
}

}  // namespace tolv::base::java::lang
