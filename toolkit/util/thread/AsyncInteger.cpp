#include "toolkit/util/thread/AsyncInteger.h"

#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/util/thread/ValueWait.h"

namespace com::kest::map::tarnel::util::thread {

using java::lang::MonitorGuard;

AsyncInteger::AsyncInteger(std::int32_t initial) : value(initial) {}

AsyncInteger::~AsyncInteger() = default;

java::lang::StringPtr AsyncInteger::toString() { return java::lang::String::valueOf(get()); }

std::int32_t AsyncInteger::get() {
    MonitorGuard guard(this);
    return value;
}

void AsyncInteger::set(std::int32_t v) {
    MonitorGuard guard(this);
    if (v == value) return;
    value = v;
    notifyAll();
}

std::int32_t AsyncInteger::add(std::uint32_t delta) {
    MonitorGuard guard(this);
    // Computed unsigned: wraps as a Java int instead of overflowing.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + delta);
    notifyAll();
    return value;
}

std::int32_t AsyncInteger::increment() { return add(1u); }

std::int32_t AsyncInteger::decrement() { return add(0xFFFFFFFFu); }

bool AsyncInteger::waitFor(std::int32_t target, std::int64_t timeout) {
    MonitorGuard guard(this);
    return waitUntil(this, timeout, [&] { return value == target; });
}

void AsyncInteger::waitFor(std::int32_t target) {
    MonitorGuard guard(this);
    waitUntil(this, [&] { return value == target; });
}

TOLV_REGISTER_CLASS_AT_LOAD(AsyncInteger)

}  // namespace com::kest::map::tarnel::util::thread
