#include "sdf/parser/ReaderInfo.h"

namespace com::kest::sdf::parser {

ReaderInfo::ReaderInfo(const java::io::ReaderPtr& in, const java::lang::StringPtr& name) : reader(in), resource(name) {}

ReaderInfo::~ReaderInfo() = default;

std::int32_t ReaderInfo::refill() {
    if (reader.isNull()) return -1;
    if (block.isNull()) block = new java::lang::CharArray(8192);
    std::int32_t n = 0;
    do {
        n = reader->read(block, 0, block->length);
    } while (n == 0);
    if (n < 0) return -1;
    blockNext = 1;
    blockEnd = n;
    return block->data[0];
}

TOLV_REGISTER_CLASS_AT_LOAD(ReaderInfo)

}  // namespace com::kest::sdf::parser
