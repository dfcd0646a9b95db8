// The byte level of the toolkit's map files from outside bytes: the number coding's readers over
// a byte buffer until it ends, a compressed shape's box and points, and the r-tree at offset 0
// walked by a window query (data blocks and int values) and nearest-first. Every walk must end
// within as many results as the input has bytes: each entry takes five bytes at least.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "support/DataBufferBytes.h"
#include "support/SmdWriter.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/rtree/Rectangle.h"
#include "toolkit/geo/rtree/SpatialEnumerationDataBuffer.h"
#include "toolkit/geo/rtree/SpatialEnumerationInt.h"
#include "toolkit/geo/rtree/VicinityEnumerationInt.h"
#include "toolkit/geo/rtree/VicinityMeasureRect.h"
#include "toolkit/geo/rtree/reader/SharedNodeCache.h"
#include "toolkit/geo/rtree/reader/SpatialIndexDataBufferReader.h"
#include "toolkit/geo/shape/CompressedShape.h"
#include "toolkit/util/compression/NumberCompressorV2.h"
#include "toolkit/util/holder/CharArrayHolder.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace tarnel = com::kest::map::tarnel;
namespace rtree = tarnel::geo::rtree;
using tarnel::util::DataBufferPtr;
using tarnel::util::compression::NumberCompressorV2;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Any measure does; this one grows with the rectangle's corner.
TOLV_DECLARE_PTR(CornerMeasure, lang::ObjectPtr);
class CornerMeasure : public lang::Extends<CornerMeasure, lang::Object, rtree::VicinityMeasureRect> {
    TOLV_CLASS(CornerMeasure, "velmo.fuzz.CornerMeasure", None)
public:
    CornerMeasure() = default;
    CornerMeasure(const CornerMeasure&) = default;
    double distance(std::int32_t x1, std::int32_t y1, std::int32_t, std::int32_t) override {
        return static_cast<double>(x1) + static_cast<double>(y1);
    }
};

void numbers(const std::vector<std::uint8_t>& bytes) {
    const DataBufferPtr b = velmo::test::bufferOf(bytes);
    const tarnel::util::holder::CharArrayHolderPtr chars(new tarnel::util::holder::CharArrayHolder());
    for (int step = 0; b->hasRemaining(); ++step) {
        const std::int32_t before = b->position;
        try {
            switch (step % 6) {
                case 0: NumberCompressorV2::readInt(b); break;
                case 1: NumberCompressorV2::readSignedLong(b); break;
                case 2: NumberCompressorV2::readString(b); break;
                case 3: NumberCompressorV2::readString(b, chars); break;
                case 4: NumberCompressorV2::skipString(b); break;
                default: NumberCompressorV2::readSignedInt(b); break;
            }
        } catch (const lang::ExceptionPtr&) {
            if (b->position != before) fail("a failed read moved the position");
            return;
        }
        if (b->position <= before || b->position > b->size) fail("a read did not move forward within the buffer");
    }
}

void shape(const std::vector<std::uint8_t>& bytes) {
    const tarnel::geo::shape::CompressedShapePtr s(new tarnel::geo::shape::CompressedShape());
    for (const std::uint8_t v : bytes) s->writeByte(v);
    try {
        s->position = 0;
        s->getBoundingBox(tarnel::geo::BoundingBoxPtr(new tarnel::geo::BoundingBox()));
        s->position = 0;
        s->getGeometry(tarnel::geo::DoubleGeometryPtr(new tarnel::geo::DoubleGeometry()));
    } catch (const lang::ExceptionPtr&) {
    }
}

void tree(const std::vector<std::uint8_t>& bytes) {
    const auto limit = static_cast<std::int64_t>(bytes.size());
    const tarnel::util::io::DataReaderPtr source(new velmo::test::MemoryReader(bytes, 1 << 20));
    const rtree::reader::SpatialIndexDataBufferReaderPtr index(new rtree::reader::SpatialIndexDataBufferReader(source, 0));
    index->setNodeCache(rtree::reader::SharedNodeCachePtr(new rtree::reader::SharedNodeCache(64)));
    const lang::IntArrayPtr everywhere(new lang::IntArray({-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647}));

    const DataBufferPtr block(new tarnel::util::DataBuffer());
    const rtree::RectanglePtr out(new rtree::Rectangle());
    const rtree::SpatialEnumerationDataBufferPtr blocks =
        rtree::SpatialIndexDataBufferPtr(index.get())->getSpatialEnumeration(everywhere);
    std::int64_t n = 0;
    while (blocks->next(block, out) != -1) {
        if (++n > limit) fail("a window query gave more blocks than the input has bytes");
    }
    const rtree::SpatialEnumerationIntPtr values = rtree::SpatialIndexIntPtr(index.get())->getSpatialEnumeration(everywhere);
    n = 0;
    while (values->next(out) != rtree::SpatialEnumerationInt::END) {
        if (++n > limit) fail("a window query gave more values than the input has bytes");
    }
    const rtree::VicinityEnumerationIntPtr nearest = rtree::SpatialIndexIntPtr(index.get())->getVicinityEnumeration(
        rtree::VicinityMeasureRectPtr(CornerMeasurePtr(new CornerMeasure()).get()));
    n = 0;
    while (nearest->next(out, {}) != rtree::SpatialEnumerationInt::END) {
        if (++n > limit) fail("a nearest-first query gave more values than the input has bytes");
    }
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    numbers(bytes);
    shape(bytes);
    tree(bytes);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    using velmo::test::SmdWriter;
    // The node of the r-tree tests, a two-level data-block tree and an int tree from the writer.
    seeds.add(std::vector<unsigned char>{0x0C, 0x01, 0x02, 0x00, 0x00, 0x02, 0x03, 0x07, 0x05, 0x01, 0x04, 0x04, 0x09});
    std::vector<SmdWriter::TreeItem> items;
    for (std::int32_t i = 0; i < 40; ++i) {
        items.push_back({{i * 7, i * 3, i * 7 + 5, i * 3 + 9}, SmdWriter::Bytes(static_cast<std::size_t>(i % 5), 0x41), i});
    }
    for (const auto kind : {SmdWriter::TreeKind::DataBlocks, SmdWriter::TreeKind::IntValues}) {
        SmdWriter w;
        w.rtree(items, 4, kind);
        seeds.add(w.bytes());
    }
    // Numbers and texts of the coding tests; a compressed line of three points.
    SmdWriter numbers;
    numbers.varint(300).zigzag(-5).varint64(0x7FFFFFFFFFFFFFFFull).string("h\xC3\xA9llo").zigzag64(-1).raw({0xF0, 0x9F, 0x98, 0x80});
    seeds.add(numbers.bytes());
    SmdWriter line;
    line.zigzag(0).zigzag(0).varint(2).varint(2).varint(3).raw({0x82, 0x03}).zigzag(0).zigzag(0).zigzag(1).zigzag(2).zigzag(1).zigzag(-2);
    seeds.add(line.bytes());
}
