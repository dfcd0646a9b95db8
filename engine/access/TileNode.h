#pragma once
// One decoded tile in the tile cache: its key, its buffer (used size in the first word, then the
// decoded layout), an optional attachment, its reference count and its recency links.
#include <cstdint>

#include "engine/access/TileKey.h"

namespace com::kest::quor::access {

class TileAttachment;

// Bytes held by decoded tiles process-wide: buffer capacities, attachments and 36 per node.
// A plain integer, so releases during exit stay harmless.
extern std::uint32_t decodedTileBytes;

class TileNode {
public:
    // What every node counts besides its buffer and attachment.
    static constexpr std::uint32_t kNodeBytes = 36;
    // The used size of a node whose header is not decoded yet.
    static constexpr std::uint32_t kUndecoded = 200;

    // Key 0/0, count 0, a buffer reserved for kUndecoded bytes; counts kNodeBytes.
    TileNode();
    TileNode(const TileNode&) = delete;
    TileNode& operator=(const TileNode&) = delete;

    // Makes the buffer hold n bytes and records n as the used size. The buffer grows to the next
    // power of two and never shrinks; when memory is exhausted the process ends with code 3.
    void reserve(std::uint32_t n);
    // Gives back the attachment, the buffer and the node's own bytes; the node is freed next.
    void releaseData();

    std::uint32_t usedSize() const;
    // The real size of the buffer block, 0 without a buffer.
    std::uint32_t capacity() const { return capacity_; }
    unsigned char* data() { return buffer_; }
    const unsigned char* data() const { return buffer_; }

    // From the process allocator, constructed there; destroy gives back the node's block.
    static TileNode* create();
    static void destroy(TileNode* node);
    // Drops one reference; the last one releases and frees the node.
    static void unreference(TileNode* node);

    TileKey key;
    TileAttachment* attachment = nullptr;
    std::int32_t referenceCount = 0;
    TileNode* previous = nullptr;
    TileNode* next = nullptr;

private:
    unsigned char* buffer_ = nullptr;
    std::uint32_t capacity_ = 0;
};

}  // namespace com::kest::quor::access
