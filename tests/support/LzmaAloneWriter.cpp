#include "LzmaAloneWriter.h"

#include <cstdlib>
#include <stdexcept>

#include <lzma/LzmaEnc.h>

namespace velmo::testsupport {

namespace {

void* allocate(void*, size_t size) { return std::malloc(size); }
void release(void*, void* address) { std::free(address); }

void putLittleEndian(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

std::vector<unsigned char> writeLzmaAlone(const void* data, std::size_t size, LzmaAloneOptions options) {
    constexpr std::size_t header = LZMA_PROPS_SIZE + 8;
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = 5;
    props.dictSize = 1u << 16;
    props.writeEndMark = options.endMark ? 1u : 0u;
    props.numThreads = 1;
    std::vector<unsigned char> out(header + size + size / 2 + 1024);
    SizeT streamLength = out.size() - header;
    SizeT propsLength = LZMA_PROPS_SIZE;
    ISzAlloc alloc = {allocate, release};
    SRes res = LzmaEncode(out.data() + header, &streamLength, static_cast<const Byte*>(data), size, &props,
                          out.data(), &propsLength, options.endMark ? 1 : 0, nullptr, &alloc, &alloc);
    if (res != SZ_OK || propsLength != LZMA_PROPS_SIZE) throw std::runtime_error("LZMA encoding failed");
    putLittleEndian(out, LZMA_PROPS_SIZE, static_cast<std::uint32_t>(size));
    putLittleEndian(out, LZMA_PROPS_SIZE + 4, options.sizeHighWord);
    out.resize(header + streamLength);
    return out;
}

}  // namespace velmo::testsupport
