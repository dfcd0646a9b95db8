#pragma once
// Scope guard of a synchronized operation or block: enters the object's monitor when made and
// leaves it when destroyed, also while an exception unwinds.
#include "tolv/base/java/lang/Monitor.h"
#include "tolv/base/java/lang/ObjectPtr.h"

namespace tolv::base::java::lang {

class MonitorGuard {
public:
    // A null object locks nothing.
    explicit MonitorGuard(const ObjectPtr& object) : MonitorGuard(object.get()) {}
    explicit MonitorGuard(Object* object) { monitorEnter(*this, object); }
    ~MonitorGuard() {
        // The reference goes after the exit, with the member.
        if (!object_.isNull()) monitorExit(*this);
    }
    MonitorGuard(const MonitorGuard&) = delete;
    MonitorGuard& operator=(const MonitorGuard&) = delete;

private:
    friend void monitorEnter(MonitorGuard& guard, Object* object);
    friend void monitorExit(MonitorGuard& guard);

    // The object whose monitor this guard entered; null when it holds none.
    ObjectPtr object_;
};

}  // namespace tolv::base::java::lang
