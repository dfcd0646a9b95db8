#include "toolkit/geo/rtree/reader/SpatialIndexIntReader.h"

#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/Error.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/geo/rtree/reader/ReadFailure.h"
#include "toolkit/geo/rtree/reader/SpatialEnumerationIntReader.h"
#include "toolkit/geo/rtree/reader/VicinityEnumerationIntReader.h"
#include "toolkit/util/DataBuffer.h"
#include "toolkit/util/compression/NumberCompressorV2.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

namespace lang = java::lang;
using ::com::kest::map::tarnel::util::DataBuffer;
using ::com::kest::map::tarnel::util::DataBufferPtr;
using ::com::kest::map::tarnel::util::compression::NumberCompressorV2;
using ::com::kest::map::tarnel::util::io::DataReader;
using ::com::kest::map::tarnel::util::io::DataReaderPtr;

namespace {

// Gives a pooled buffer back once, on every way out.
class Recycling {
public:
    explicit Recycling(DataBufferPtr b) : buffer_(std::move(b)) {}
    ~Recycling() {
        try {
            buffer_->recycle();
        } catch (...) {
            // A pool that cannot grow keeps one buffer less.
        }
    }
    Recycling(const Recycling&) = delete;
    Recycling& operator=(const Recycling&) = delete;

private:
    DataBufferPtr buffer_;
};

}  // namespace

SpatialIndexIntReader::SpatialIndexIntReader(const DataReaderPtr& reader, std::int32_t root) { open(reader, root); }

SpatialIndexIntReader::~SpatialIndexIntReader() = default;

void SpatialIndexIntReader::setNodeCache(const SharedNodeCachePtr& cache) { nodeCache = cache; }

void SpatialIndexIntReader::open(const DataReaderPtr& reader, std::int32_t root) {
    dataReader = reader;
    rootOffset = root;
}

DataReaderPtr SpatialIndexIntReader::getDataReader() { return dataReader; }

std::int32_t SpatialIndexIntReader::getRequestCount() { return requestCount; }

std::int32_t SpatialIndexIntReader::getCacheHitCount() { return cacheHitCount; }

bool SpatialIndexIntReader::leafValuesAreLengths() const { return false; }

SpatialIndexIntReaderNodePtr SpatialIndexIntReader::readNode(std::int32_t offset) {
    const DataBufferPtr buffer = DataBuffer::obtain();
    const Recycling recycling(buffer);
    try {
        DataReader& reader = *dataReader;
        DataBuffer& b = *buffer;
        if (offset < 0) DataBuffer::throwUnexpectedEOF();
        reader.seek(offset);
        b.readFrom(dataReader, 5);
        std::int32_t k = 0;
        const std::uint32_t r = NumberCompressorV2::decodeUnsigned(b.data->data, b.size, k);
        if (r < 2 || r > static_cast<std::uint32_t>(MAX_NODE_LENGTH)) throwCorruptNode();
        const std::int32_t total = k + static_cast<std::int32_t>(r);
        // A node of five bytes or fewer came whole with the first read.
        b.setSize(total);
        if (total > 5 && reader.read(b.data, 5, total - 5) < total - 5) DataBuffer::throwUnexpectedEOF();
        b.position = k;
        const bool leaf = b.readBoolean();
        const std::int32_t count = b.readByte();
        const SpatialIndexIntReaderNodePtr node(new SpatialIndexIntReaderNode(count));
        SpatialIndexIntReaderNode& n = *node;
        n.leaf = leaf;
        // Held whole by a file of at most 2^31 - 1 bytes.
        n.dataStart = offset + total;
        const std::int8_t* bytes = b.data->data;
        std::int32_t o = b.position;
        std::int64_t behind = 0;
        const bool lengths = !leaf || leafValuesAreLengths();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::uint32_t x1 = NumberCompressorV2::decodeUnsigned(bytes, total, o);
            const std::uint32_t y1 = NumberCompressorV2::decodeUnsigned(bytes, total, o);
            const std::uint32_t w = NumberCompressorV2::decodeUnsigned(bytes, total, o);
            const std::uint32_t h = NumberCompressorV2::decodeUnsigned(bytes, total, o);
            const auto value = static_cast<std::int32_t>(NumberCompressorV2::decodeUnsigned(bytes, total, o));
            n.x1->data[i] = static_cast<std::int32_t>(x1);
            n.y1->data[i] = static_cast<std::int32_t>(y1);
            n.x2->data[i] = static_cast<std::int32_t>(x1 + w);
            n.y2->data[i] = static_cast<std::int32_t>(y1 + h);
            n.values->data[i] = value;
            if (lengths) {
                // A child's subtree holds at least a node of three bytes.
                if (value < (leaf ? 0 : 3)) throwCorruptNode();
                behind += value;
            }
        }
        n.dataEnd = n.dataStart + behind;
        if (n.dataEnd > reader.length()) throwCorruptNode();
        return node;
    } catch (const lang::ExceptionPtr& e) {
        logReadFailure("failed to read from ", dataReader, e);
        return SpatialIndexIntReaderNodePtr();
    }
}

SpatialIndexIntReaderNodePtr SpatialIndexIntReader::getNode(std::int32_t offset) {
    // Counters wrap rather than overflow.
    requestCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(requestCount) + 1u);
    if (!nodeCache.isNull()) {
        const SpatialIndexIntReaderNodePtr cached = nodeCache->get(offset);
        if (!cached.isNull()) {
            cacheHitCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(cacheHitCount) + 1u);
            nodeCache->put(offset, cached);
            return cached;
        }
    }
    const SpatialIndexIntReaderNodePtr node = readNode(offset);
    if (!node.isNull() && !nodeCache.isNull()) nodeCache->put(offset, node);
    return node;
}

void SpatialIndexIntReader::resetCounters() { requestCount = cacheHitCount = 0; }

std::int32_t SpatialIndexIntReader::getRootOffset() { return rootOffset; }

void SpatialIndexIntReader::throwReadOnly() {
    throw lang::ErrorPtr(new lang::Error(lang::String::fromUTF8("cannot modify read-only spatial index")));
}

void SpatialIndexIntReader::insert(const RectanglePtr&, std::int32_t) { throwReadOnly(); }

VicinityEnumerationIntPtr SpatialIndexIntReader::getVicinityEnumeration(const VicinityMeasureRectPtr& measure) {
    return VicinityEnumerationIntPtr(new VicinityEnumerationIntReader(measure, SpatialIndexIntReaderPtr(this)));
}

SpatialEnumerationIntPtr SpatialIndexIntReader::getSpatialEnumeration(const lang::IntArrayPtr& rectangles,
                                                                      std::int32_t minWidth, std::int32_t minHeight) {
    return SpatialEnumerationIntPtr(
        new SpatialEnumerationIntReader(rectangles, minWidth, minHeight, SpatialIndexIntReaderPtr(this)));
}

SpatialEnumerationIntPtr SpatialIndexIntReader::getSpatialEnumeration(const lang::IntArrayPtr& rectangles) {
    return SpatialEnumerationIntPtr(new SpatialEnumerationIntReader(rectangles, SpatialIndexIntReaderPtr(this)));
}

SpatialEnumerationIntPtr SpatialIndexIntReader::getSpatialEnumeration() {
    return SpatialEnumerationIntPtr(new SpatialEnumerationIntReader(SpatialIndexIntReaderPtr(this)));
}

TOLV_REGISTER_CLASS_AT_LOAD(SpatialIndexIntReader)

}  // namespace com::kest::map::tarnel::geo::rtree::reader
