#pragma once
// A growable array of word-sized values whose elements beyond the count keep their values:
// shrinking and growing again without reallocation brings them back.
#include <cstdint>

#include "base/Containers.h"

namespace com::kest::quor::base {

// Interned names (fill null) by default; number lists name their element type and fill value.
template <typename T = const char*, T Fill = T{}>
class NameList {
public:
    explicit NameList(std::uint32_t n = 0) { resize(n); }

    // Storage is brought to exactly n elements (new ones the fill) only when it holds fewer.
    void resize(std::uint32_t n) {
        if (storage_.size() < n) storage_.resize(n, Fill);
        count_ = n;
    }

    // Count and storage emptied; the storage's capacity stays.
    void clear() {
        storage_.clear();
        count_ = 0;
    }

    // Returns the address of the new element.
    T* push_back(T value) {
        if (count_ >= storage_.size()) {
            storage_.push_back(value);
        } else {
            storage_[count_] = value;
        }
        ++count_;
        return &storage_[count_ - 1];
    }

    std::uint32_t size() const { return count_; }
    std::uint32_t reserved() const { return static_cast<std::uint32_t>(storage_.size()); }
    bool empty() const { return count_ == 0; }
    T* data() { return storage_.data(); }
    const T* data() const { return storage_.data(); }
    T& operator[](std::uint32_t i) { return storage_[i]; }
    const T& operator[](std::uint32_t i) const { return storage_[i]; }
    T* begin() { return storage_.data(); }
    T* end() { return storage_.data() + count_; }
    const T* begin() const { return storage_.data(); }
    const T* end() const { return storage_.data() + count_; }

private:
    com::kest::base::KVector<T> storage_;
    std::uint32_t count_ = 0;
};

}  // namespace com::kest::quor::base
