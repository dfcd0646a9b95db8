#include "engine/access/UnicodeFolding.h"

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "base/KESTByteAllocator.h"
#include "engine/access/FoldTables.h"

namespace com::kest::quor::access {

namespace {

// Byte by byte: forms are 0 to 4 bytes, too short for a memcpy call to pay.
inline void append(const fold::Form& form, unsigned char* buffer, std::uint32_t& position) {
    unsigned char* out = buffer + position;
    for (std::uint32_t i = 0; i < form.length; ++i) out[i] = form.bytes[i];
    position += form.length;
}

template <bool Ascii>
inline bool foldRange(const char* text, std::uint32_t length, unsigned char* buffer, std::uint32_t& position) {
    position = 0;
    Utf8Reader reader(text, text + length);
    while (!reader.atEnd()) {
        const fold::Entry& entry = fold::entryOf(reader.next());
        append(Ascii ? entry.ascii : entry.plain, buffer, position);
    }
    return true;
}

// NUL-terminated texts are read as ranges ending before the zero, so it is never a continuation byte.
Utf8Reader textReader(const char* text) { return Utf8Reader(text, text + std::strlen(text)); }

}  // namespace

void foldCodePoint(std::uint32_t codePoint, unsigned char* buffer, std::uint32_t& position) {
    append(fold::entryOf(codePoint).plain, buffer, position);
}

void foldCodePointAscii(std::uint32_t codePoint, unsigned char* buffer, std::uint32_t& position) {
    append(fold::entryOf(codePoint).ascii, buffer, position);
}

bool foldUtf8Range(const char* text, std::uint32_t length, unsigned char* buffer, std::uint32_t& position) {
    return foldRange<false>(text, length, buffer, position);
}

bool foldUtf8RangeAscii(const char* text, std::uint32_t length, unsigned char* buffer, std::uint32_t& position) {
    return foldRange<true>(text, length, buffer, position);
}

bool utf8Less(const char* aBegin, const char* aEnd, const char* bBegin, const char* bEnd) {
    Utf8Reader a(aBegin, aEnd);
    Utf8Reader b(bBegin, bEnd);
    while (!a.atEnd() && !b.atEnd()) {
        const std::uint32_t ca = a.next();
        const std::uint32_t cb = b.next();
        if (ca != cb) return ca < cb;
    }
    return a.atEnd() && !b.atEnd();
}

bool codePointLess(const char* a, const char* b) {
    Utf8Reader ra = textReader(a);
    Utf8Reader rb = textReader(b);
    while (!ra.atEnd() && !rb.atEnd()) {
        const std::uint32_t ca = ra.next();
        const std::uint32_t cb = rb.next();
        if (cb > ca) return true;
        if (cb < ca) return false;
    }
    return ra.atEnd() && !rb.atEnd();
}

bool codePointPrefixLess(const char* a, const char* b) {
    Utf8Reader ra = textReader(a);
    Utf8Reader rb = textReader(b);
    for (;;) {
        if (ra.atEnd() || rb.atEnd()) return false;
        const std::uint32_t ca = ra.next();
        const std::uint32_t cb = rb.next();
        if (cb > ca) return true;
        if (cb < ca) return false;
        if (ra.atEnd()) return false;
    }
}

FoldScratch::FoldScratch(std::uint32_t capacity) : buffer_(nullptr), capacity_(0) { reserveExactly(capacity); }

FoldScratch::~FoldScratch() { com::kest::base::getKESTByteAllocator().deallocate(buffer_); }

void FoldScratch::reserve(std::size_t sourceBytes) {
    if (sourceBytes > capacity_) reserveExactly(sourceBytes);
}

void FoldScratch::reserveExactly(std::size_t sourceBytes) {
    if (sourceBytes > std::numeric_limits<std::uint32_t>::max() / bytesPerSourceByte) {
        throw std::length_error("text too long to fold");
    }
    const auto capacity = static_cast<std::uint32_t>(sourceBytes);
    // At least one byte, so the buffer is never null.
    void* grown = com::kest::base::getKESTByteAllocator().allocate(capacity == 0 ? 1 : capacity * bytesPerSourceByte);
    if (grown == nullptr) throw std::bad_alloc();
    com::kest::base::getKESTByteAllocator().deallocate(buffer_);
    buffer_ = static_cast<unsigned char*>(grown);
    capacity_ = capacity;
}

void foldUtf8(FoldScratch& scratch, std::string_view source, com::kest::base::KString& destination,
              std::uint32_t variant) {
    scratch.reserve(source.size());
    std::uint32_t length = 0;
    foldUtf8RangeForVariant(variant, source.data(), static_cast<std::uint32_t>(source.size()), scratch.data(),
                            length);
    destination.assign(reinterpret_cast<const char*>(scratch.data()), length);
}

}  // namespace com::kest::quor::access
