#pragma once
// Interned engine names: equal texts become one pointer, so names compare and hash by identity.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "base/Containers.h"

namespace com::kest::quor::base {

// Signed bytes on every platform: bucket order (and the group order published later) depends on it.
std::uint32_t hashString(const char* text, std::uint32_t length);
std::uint32_t hashString(const char* text);

class StringPool {
public:
    using Bucket = com::kest::base::KVector<const char*>;

    // A 0 bucket count or load factor counts as 1. A copying pool keeps headerSize user bytes in
    // front of every private copy; the last of them is the header's initialised flag.
    StringPool(std::uint32_t bucketCount, std::uint32_t loadFactor, std::uint32_t headerSize, bool copy);
    ~StringPool();
    StringPool(const StringPool&) = delete;
    StringPool& operator=(const StringPool&) = delete;

    // length 0 means the text's C length.
    const char* find(const char* text, std::uint32_t length = 0) const;
    const char* intern(const char* text, std::uint32_t length = 0);
    // True when newly inserted; a null text gives false and leaves pooled alone. A key is taken up
    // to its first zero byte. Throws std::bad_alloc with the pool unchanged.
    bool insert(const char* text, std::uint32_t length, const char** pooled);
    void remove(const char* text, std::uint32_t length = 0);

    std::uint32_t bucketCount() const { return bucketCount_; }
    std::uint32_t loadFactor() const { return loadFactor_; }
    std::uint32_t size() const { return size_; }
    std::uint32_t headerSize() const { return headerSize_; }
    bool copies() const { return copy_; }
    const Bucket& bucket(std::uint32_t index) const { return buckets_[index]; }

    // Pools constructed so far in this process; constant categories use it as a token.
    static std::uint32_t constructedCount();

    // The value of type T in front of a pooled text (a header of sizeof(T) + 1 bytes, T at the
    // start of the copy). Value-initialised on first access. A null text gives one process-wide
    // slot per T.
    template <typename T>
    T* headerSlot(const char* pooled);
    std::uint16_t* shortSlot(const char* pooled) { return headerSlot<std::uint16_t>(pooled); }

    // Calls f(T*) for every pooled text whose header flag is set: the owner's exit clean-up of
    // values that need destruction.
    template <typename T, typename F>
    void forEachSetHeader(F&& f);

    class iterator {
    public:
        iterator() = default;
        const char* operator*() const { return pool_->buckets_[bucket_][position_]; }
        iterator& operator++();
        bool operator==(const iterator& other) const {
            return pool_ == other.pool_ && bucket_ == other.bucket_ && position_ == other.position_;
        }

    private:
        friend class StringPool;
        iterator(const StringPool* pool, std::uint32_t bucket);
        void settle();
        const StringPool* pool_ = nullptr;
        std::uint32_t bucket_ = 0;
        std::uint32_t position_ = 0;
    };

    // Bucket order, and stored (byte) order within a bucket. Interning while iterating is not supported.
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(); }

private:
    struct Lookup {
        std::uint32_t bucket;
        std::uint32_t position;
        bool found;
    };
    Lookup locate(const char* text, std::uint32_t length) const;
    void rehash();
    char* headerOf(const char* pooled) const { return const_cast<char*>(pooled) - headerSize_; }

    std::uint32_t bucketCount_;
    std::uint32_t loadFactor_;
    com::kest::base::KVector<Bucket> buckets_;
    std::uint32_t size_ = 0;
    std::uint32_t headerSize_;
    bool copy_;
};

template <typename T>
T* StringPool::headerSlot(const char* pooled) {
    static_assert(std::is_default_constructible_v<T>);
    if (pooled == nullptr) {
        static T nullSlot{};
        return &nullSlot;
    }
    assert(copy_ && headerSize_ == sizeof(T) + 1);
    char* header = headerOf(pooled);
    char& flag = header[sizeof(T)];
    if (flag == 0) {
        ::new (static_cast<void*>(header)) T();
        flag = 1;
    }
    return std::launder(reinterpret_cast<T*>(header));
}

template <typename T, typename F>
void StringPool::forEachSetHeader(F&& f) {
    assert(copy_ && headerSize_ == sizeof(T) + 1);
    for (const Bucket& b : buckets_) {
        for (const char* pooled : b) {
            char* header = headerOf(pooled);
            if (header[sizeof(T)] != 0) f(std::launder(reinterpret_cast<T*>(header)));
        }
    }
}

}  // namespace com::kest::quor::base
