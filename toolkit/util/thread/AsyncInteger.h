#pragma once
// An int on which threads wait until it takes a given value. The object is its own monitor; set
// wakes every waiter when the value changes, increment and decrement always. Both wrap at the int
// limits, as a Java int does.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::map::tarnel::util::thread {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(AsyncInteger, java::lang::ObjectPtr);
class AsyncInteger : public java::lang::Extends<AsyncInteger, java::lang::Object> {
    TOLV_CLASS(AsyncInteger, "com.kest.map.tarnel.util.thread.AsyncInteger", None)
public:
    AsyncInteger() = default;
    explicit AsyncInteger(std::int32_t initial);
    AsyncInteger(const AsyncInteger&) = default;
    ~AsyncInteger() override;

    // The value in decimal.
    java::lang::StringPtr toString() override;

    virtual std::int32_t get();
    virtual void set(std::int32_t v);
    // The new value.
    virtual std::int32_t increment();
    virtual std::int32_t decrement();
    // As AsyncBoolean::waitFor.
    virtual bool waitFor(std::int32_t target, std::int64_t timeout);
    virtual void waitFor(std::int32_t target);

protected:
    std::int32_t value = 0;

private:
    std::int32_t add(std::uint32_t delta);
};

}  // namespace com::kest::map::tarnel::util::thread
