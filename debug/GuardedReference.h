#pragma once
// A counted reference that one thread may replace while others copy it. Copying a counted
// reference while another thread assigns it would read an object the assignment may just have
// released, so both happen under a mutex; callers use the copy outside it.
#include <mutex>
#include <utility>

namespace com::kest::debug {

template <class Reference>
class GuardedReference {
public:
    using Maker = Reference (*)();

    // Without a maker the reference starts null; with one, the maker gives its value on first use.
    explicit GuardedReference(Maker makeDefault = nullptr) noexcept : makeDefault_(makeDefault) {}
    explicit GuardedReference(const Reference& value) : value_(value), made_(true) {}
    // A copy refers to the same object; the mutex is its own.
    GuardedReference(const GuardedReference& other) : value_(other.get()), made_(true) {}
    GuardedReference& operator=(const GuardedReference&) = delete;

    Reference get() const {
        std::lock_guard<std::mutex> locked(mutex_);
        if (!made_) {
            if (makeDefault_ != nullptr) value_ = makeDefault_();
            made_ = true;
        }
        return value_;
    }

    // The old object is released after the mutex, so that its destruction runs no code under it.
    void set(const Reference& value) {
        Reference old = value;
        {
            std::lock_guard<std::mutex> locked(mutex_);
            std::swap(old, value_);
            made_ = true;
        }
    }

    GuardedReference& operator=(const Reference& value) {
        set(value);
        return *this;
    }

private:
    mutable std::mutex mutex_;
    mutable Reference value_;
    mutable bool made_ = false;
    Maker makeDefault_ = nullptr;
};

}  // namespace com::kest::debug
