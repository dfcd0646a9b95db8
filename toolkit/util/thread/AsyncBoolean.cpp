#include "toolkit/util/thread/AsyncBoolean.h"

#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/util/thread/ValueWait.h"

namespace com::kest::map::tarnel::util::thread {

using java::lang::MonitorGuard;

AsyncBoolean::AsyncBoolean(bool initial) : value(initial) {}

AsyncBoolean::~AsyncBoolean() = default;

bool AsyncBoolean::get() {
    MonitorGuard guard(this);
    return value;
}

void AsyncBoolean::set(bool v) {
    MonitorGuard guard(this);
    if (v == value) return;
    value = v;
    notifyAll();
}

bool AsyncBoolean::waitFor(bool target, std::int64_t timeout) {
    MonitorGuard guard(this);
    return waitUntil(this, timeout, [&] { return value == target; });
}

void AsyncBoolean::waitFor(bool target) {
    MonitorGuard guard(this);
    waitUntil(this, [&] { return value == target; });
}

TOLV_REGISTER_CLASS_AT_LOAD(AsyncBoolean)

}  // namespace com::kest::map::tarnel::util::thread
