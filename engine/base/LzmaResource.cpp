#include "engine/base/LzmaResource.h"

#include <climits>
#include <new>

#include "base/KESTByteAllocator.h"

#include <lzma/LzmaDec.h>

namespace com::kest::quor::base {

namespace {

constexpr std::uint32_t kHeaderBytes = LZMA_PROPS_SIZE + 8;

void* allocateBlock(void*, size_t size) {
    if (size > UINT_MAX) return nullptr;
    return com::kest::base::getKESTByteAllocator().reallocate(nullptr, static_cast<unsigned>(size));
}

void freeBlock(void*, void* address) {
    if (address != nullptr) com::kest::base::getKESTByteAllocator().reallocate(address, 0);
}

}  // namespace

int lzmaDecompressToString(com::kest::base::KString& text, const unsigned char* block, std::uint32_t length) {
    if (length < kHeaderBytes) return SZ_ERROR_INPUT_EOF;
    std::uint32_t size = std::uint32_t{block[5]} | std::uint32_t{block[6]} << 8 | std::uint32_t{block[7]} << 16 |
                         std::uint32_t{block[8]} << 24;
    try {
        text.resize(size, '\0');
    } catch (const std::bad_alloc&) {
        // A size field larger than the allocator can give: the text stays as it was.
        return SZ_ERROR_MEM;
    }
    ISzAlloc alloc = {allocateBlock, freeBlock};
    SizeT outLength = size;
    // Only the stream after the header: a corrupt block is never read past its end.
    SizeT inLength = length - kHeaderBytes;
    ELzmaStatus status;
    return LzmaDecode(reinterpret_cast<Byte*>(text.data()), &outLength, block + kHeaderBytes, &inLength, block,
                      LZMA_PROPS_SIZE, LZMA_FINISH_ANY, &status, &alloc);
}

}  // namespace com::kest::quor::base
