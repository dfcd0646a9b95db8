#pragma once
// Scope guard of a synchronized operation or block. For now every monitor is one process-wide
// re-entrant lock: coarse, but it cannot deadlock and re-entry works.
#include "tolv/base/java/lang/ObjectPtr.h"

namespace tolv::base::java::lang {

class MonitorGuard {
public:
    // A null object locks nothing.
    explicit MonitorGuard(const ObjectPtr& object);
    explicit MonitorGuard(Object* object) : MonitorGuard(ObjectPtr(object)) {}
    ~MonitorGuard();
    MonitorGuard(const MonitorGuard&) = delete;
    MonitorGuard& operator=(const MonitorGuard&) = delete;

private:
    ObjectPtr object_;
};

}  // namespace tolv::base::java::lang
