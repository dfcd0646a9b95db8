#include "engine/access/TileNode.h"

#include <new>

#include "base/KESTByteAllocator.h"
#include "engine/access/DecodedTile.h"
#include "engine/access/TileAttachment.h"
#include "runtime/platform/ProcessExit.h"

namespace com::kest::quor::access {

std::uint32_t decodedTileBytes = 0;

namespace {

// The smallest power of two at or above n (n > 0), in 64 bits.
std::uint64_t powerOfTwoAbove(std::uint32_t n) {
    std::uint64_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

}  // namespace

TileNode::TileNode() {
    reserve(kUndecoded);
    decodedTileBytes += kNodeBytes;
}

void TileNode::reserve(std::uint32_t n) {
    if (n != 0) {
        const std::uint64_t wanted = powerOfTwoAbove(n);
        if (capacity_ < wanted) {
            // The allocator takes 32-bit sizes: a block it cannot carry is a failure like any other.
            void* grown = wanted > 0xFFFFFFFFu
                              ? nullptr
                              : com::kest::base::getKESTByteAllocator().reallocate(buffer_, static_cast<unsigned int>(wanted));
            if (grown == nullptr) com::kest::platform::exitProcess(3);
            buffer_ = static_cast<unsigned char*>(grown);
            decodedTileBytes += static_cast<std::uint32_t>(wanted) - capacity_;
            capacity_ = static_cast<std::uint32_t>(wanted);
        }
    }
    if (buffer_ != nullptr) storeWord(buffer_, 0, n);
}

std::uint32_t TileNode::usedSize() const { return buffer_ != nullptr ? loadWord(buffer_, 0) : 0; }

void TileNode::releaseData() {
    if (attachment != nullptr) {
        decodedTileBytes -= attachment->byteSize();
        delete attachment;
        attachment = nullptr;
    }
    if (buffer_ != nullptr) {
        decodedTileBytes -= capacity_;
        com::kest::base::getKESTByteAllocator().reallocate(buffer_, 0);
        buffer_ = nullptr;
        capacity_ = 0;
    }
    decodedTileBytes -= kNodeBytes;
}

TileNode* TileNode::create() {
    void* block = com::kest::base::getKESTByteAllocator().reallocate(nullptr, sizeof(TileNode));
    if (block == nullptr) com::kest::platform::exitProcess(3);
    return new (block) TileNode();
}

void TileNode::destroy(TileNode* node) {
    node->~TileNode();
    com::kest::base::getKESTByteAllocator().reallocate(node, 0);
}

void TileNode::unreference(TileNode* node) {
    if (--node->referenceCount != 0) return;
    node->releaseData();
    destroy(node);
}

}  // namespace com::kest::quor::access
