#pragma once
// A boolean on which threads wait until it takes a given value. The object is its own monitor;
// set wakes every waiter when the value changes, and nobody when it does not.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::util::thread {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(AsyncBoolean, java::lang::ObjectPtr);
class AsyncBoolean : public java::lang::Extends<AsyncBoolean, java::lang::Object> {
    TOLV_CLASS(AsyncBoolean, "com.kest.map.tarnel.util.thread.AsyncBoolean", None)
public:
    AsyncBoolean() = default;
    explicit AsyncBoolean(bool initial);
    AsyncBoolean(const AsyncBoolean&) = default;
    ~AsyncBoolean() override;

    virtual bool get();
    virtual void set(bool v);
    // Until the value is target or the time-out (milliseconds; 0: none) has run out. False when
    // the deadline had passed at the last wake-up. A negative time-out throws
    // IllegalArgumentException "Illegal timeout value: " and the value.
    virtual bool waitFor(bool target, std::int64_t timeout);
    virtual void waitFor(bool target);

protected:
    bool value = false;
};

}  // namespace com::kest::map::tarnel::util::thread
