#include "toolkit/feature/smd/RefineIndex.h"

#include "toolkit/util/DataBuffer.h"

namespace com::kest::map::tarnel::feature::smd {

RefineIndex::RefineIndex(const util::io::DataReaderPtr& reader, std::int32_t position) {
    reader->seek(position);
    const util::DataBufferPtr bytes(new util::DataBuffer());
    bytes->readFrom(reader, 8);
    threshold = bytes->readDouble();
    open(reader, reader->getPosition());
}

RefineIndex::~RefineIndex() = default;

TOLV_REGISTER_CLASS_AT_LOAD(RefineIndex)

}  // namespace com::kest::map::tarnel::feature::smd
