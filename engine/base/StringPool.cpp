#include "engine/base/StringPool.h"

#include <algorithm>
#include <cstring>

#include "base/KESTByteAllocator.h"

namespace com::kest::quor::base {

using com::kest::base::getKESTByteAllocator;

namespace {

// All engine code runs under the API mutex or during start-up, so a plain counter suffices.
std::uint32_t poolConstructions = 0;

// Below this size a bucket is scanned linearly.
constexpr std::size_t kBisectFrom = 10;

// First position whose text does not compare below the key's first length bytes.
std::uint32_t lowerPosition(const StringPool::Bucket& b, const char* text, std::uint32_t length) {
    auto below = [text, length](const char* t) { return std::strncmp(t, text, length) < 0; };
    if (b.size() >= kBisectFrom) {
        auto it = std::partition_point(b.begin(), b.end(), below);
        return static_cast<std::uint32_t>(it - b.begin());
    }
    std::uint32_t i = 0;
    while (i < b.size() && below(b[i])) ++i;
    return i;
}

}  // namespace

namespace {

std::uint32_t hashStep(std::uint32_t h, char byte) {
    auto c = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(byte)));
    return h ^ (c + 0x9E3779B9u + (h << 6) + (h >> 2));
}

inline void prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

}  // namespace

std::uint32_t hashString(const char* text, std::uint32_t length) {
    std::uint32_t h = 0;
    for (std::uint32_t i = 0; i < length; ++i) h = hashStep(h, text[i]);
    return h;
}

// In one pass: a rehash hashes every pooled text.
std::uint32_t hashString(const char* text) {
    std::uint32_t h = 0;
    for (; *text != '\0'; ++text) h = hashStep(h, *text);
    return h;
}

StringPool::StringPool(std::uint32_t bucketCount, std::uint32_t loadFactor, std::uint32_t headerSize,
                       bool copy)
    : bucketCount_(bucketCount == 0 ? 1 : bucketCount),
      loadFactor_(loadFactor == 0 ? 1 : loadFactor),
      buckets_(bucketCount_),
      headerSize_(headerSize),
      copy_(copy) {
    ++poolConstructions;
}

StringPool::~StringPool() {
    if (!copy_) return;
    for (Bucket& b : buckets_) {
        for (const char* pooled : b) getKESTByteAllocator().reallocate(headerOf(pooled), 0);
    }
}

std::uint32_t StringPool::constructedCount() { return poolConstructions; }

StringPool::Lookup StringPool::locate(const char* text, std::uint32_t length) const {
    std::uint32_t bucket = hashString(text, length) % bucketCount_;
    const Bucket& b = buckets_[bucket];
    std::uint32_t position = lowerPosition(b, text, length);
    // strnlen instead of reading b[position][length]: a key with a zero byte inside its length
    // matches a shorter pooled text under strncmp, and that text ends before the index.
    bool found = position < b.size() && std::strncmp(b[position], text, length) == 0 &&
                 strnlen(b[position], std::size_t{length} + 1) == length;
    return {bucket, position, found};
}

const char* StringPool::find(const char* text, std::uint32_t length) const {
    if (text == nullptr) return nullptr;
    if (length == 0) length = static_cast<std::uint32_t>(std::strlen(text));
    Lookup at = locate(text, length);
    return at.found ? buckets_[at.bucket][at.position] : nullptr;
}

const char* StringPool::intern(const char* text, std::uint32_t length) {
    const char* pooled = nullptr;
    insert(text, length, &pooled);
    return pooled;
}

bool StringPool::insert(const char* text, std::uint32_t length, const char** pooled) {
    if (text == nullptr) return false;
    // Pooled texts are C texts: a key with a zero byte inside its length is kept up to that byte,
    // so that its copy is found again (and hashed alike when the pool grows).
    length = length == 0 ? static_cast<std::uint32_t>(std::strlen(text))
                         : static_cast<std::uint32_t>(strnlen(text, length));
    Lookup at = locate(text, length);
    Bucket& b = buckets_[at.bucket];
    if (at.found) {
        *pooled = b[at.position];
        return false;
    }
    const char* stored = text;
    if (copy_) {
        std::uint64_t bytes = std::uint64_t{headerSize_} + length + 1;
        if (bytes > UINT32_MAX) throw std::bad_alloc();
        auto* block = static_cast<char*>(getKESTByteAllocator().reallocate(nullptr, static_cast<unsigned>(bytes)));
        if (block == nullptr) throw std::bad_alloc();
        std::memset(block, 0, headerSize_);
        std::memcpy(block + headerSize_, text, length);
        block[headerSize_ + length] = '\0';
        stored = block + headerSize_;
    } else {
        // A shorter explicit length would store a text that is never found again.
        assert(text[length] == '\0');
    }
    try {
        b.insert(b.begin() + at.position, stored);
    } catch (...) {
        if (copy_) getKESTByteAllocator().reallocate(headerOf(stored), 0);
        throw;
    }
    ++size_;
    *pooled = stored;
    if (std::uint64_t{size_} > std::uint64_t{bucketCount_} * loadFactor_) {
        // The text is in; more buckets are only faster, and are tried again at the next insert.
        try {
            rehash();
        } catch (const std::bad_alloc&) {
        }
    }
    return true;
}

void StringPool::remove(const char* text, std::uint32_t length) {
    if (text == nullptr) return;
    if (length == 0) length = static_cast<std::uint32_t>(std::strlen(text));
    Lookup at = locate(text, length);
    if (!at.found) return;
    Bucket& b = buckets_[at.bucket];
    const char* pooled = b[at.position];
    b.erase(b.begin() + at.position);
    --size_;
    if (copy_) getKESTByteAllocator().reallocate(headerOf(pooled), 0);
}

void StringPool::rehash() {
    if (bucketCount_ > UINT32_MAX / 2) return;
    const std::uint32_t oldCount = bucketCount_;
    const std::uint32_t newCount = oldCount * 2;
    // A text of bucket i stays or moves to bucket i + oldCount; both keep the sorted order of
    // bucket i, so the rehash is linear in the pool. The first walk reads every text once and
    // notes which move; every block is had before a text moves, and a failure leaves the pool as
    // it was. The walks are bound by memory latency: what the next buckets hold is fetched ahead.
    com::kest::base::KVector<std::uint64_t> moves(std::size_t{size_} / 64 + 1, 0);
    try {
        buckets_.resize(newCount);
        std::size_t n = 0;
        for (std::uint32_t i = 0; i < oldCount; ++i) {
            if (i + 2 < oldCount && !buckets_[i + 2].empty()) prefetch(buckets_[i + 2].data());
            if (i + 1 < oldCount) {
                for (const char* t : buckets_[i + 1]) prefetch(t);
            }
            std::size_t moving = 0;
            for (const char* t : buckets_[i]) {
                if (hashString(t) % newCount != i) {
                    moves[n / 64] |= std::uint64_t{1} << (n % 64);
                    ++moving;
                }
                ++n;
            }
            buckets_[i + oldCount].reserve(moving);
        }
    } catch (...) {
        buckets_.resize(oldCount);
        throw;
    }
    std::size_t n = 0;
    for (std::uint32_t i = 0; i < oldCount; ++i) {
        if (i + 1 < oldCount && !buckets_[i + 1].empty()) prefetch(buckets_[i + 1].data());
        Bucket& b = buckets_[i];
        Bucket& upper = buckets_[i + oldCount];
        std::size_t kept = 0;
        for (const char* t : b) {
            if ((moves[n / 64] >> (n % 64) & 1u) != 0) {
                upper.push_back(t);
            } else {
                b[kept++] = t;
            }
            ++n;
        }
        b.resize(kept);
    }
    bucketCount_ = newCount;
}

StringPool::iterator::iterator(const StringPool* pool, std::uint32_t bucket) : pool_(pool), bucket_(bucket) {
    settle();
}

// Moves to the first text at or after the current place; past the last one it becomes end().
void StringPool::iterator::settle() {
    while (pool_ != nullptr && position_ >= pool_->buckets_[bucket_].size()) {
        position_ = 0;
        if (++bucket_ >= pool_->bucketCount_) *this = iterator();
    }
}

StringPool::iterator& StringPool::iterator::operator++() {
    ++position_;
    settle();
    return *this;
}

}  // namespace com::kest::quor::base
