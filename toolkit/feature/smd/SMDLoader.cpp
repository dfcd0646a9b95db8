#include "toolkit/feature/smd/SMDLoader.h"

#include <string>

#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Integer.h"
#include "toolkit/feature/FeatureCollection.h"
#include "base/Saturate.h"
#include "toolkit/feature/names/EmptyNameEnumeration.h"
#include "toolkit/feature/smd/LockedNameEnumeration.h"
#include "toolkit/feature/smd/MalformedFile.h"
#include "toolkit/feature/smd/SMDSpatialEnumeration.h"
#include "toolkit/feature/smd/VicinityEnumerationWrapper.h"
#include "toolkit/feature/smd/VicinityMeasureWrapper.h"
#include "toolkit/feature/vicinity/EmptyVicinityFeatureEnumeration.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "toolkit/geo/DoublePoint.h"
#include "toolkit/geo/shape/CompressedShape.h"
#include "toolkit/geo/shape/DoublePointShape.h"
#include "toolkit/geo/shape/DoubleRefGeometryShape.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "toolkit/util/compression/NumberCompressorV2.h"

namespace com::kest::map::tarnel::feature::smd {

namespace lang = ::tolv::base::java::lang;
using geo::rtree::reader::SpatialIndexDataBufferReader;
using geo::rtree::reader::SpatialIndexDataBufferReaderPtr;
using lang::StringPtr;
using util::DataBuffer;
using util::DataBufferPtr;
using util::compression::NumberCompressorV2;

namespace {

constexpr std::int32_t kVersions[] = {0x00020000, 0x00030000};
constexpr std::int32_t kVersion03 = 0x00030000;
constexpr std::uint8_t kMagic[] = {0x53, 0x4D, 0x44};

std::uint32_t readU32(const DataBufferPtr& b) { return static_cast<std::uint32_t>(b->readInt()); }

// The smallest point of a point list is a kind-less dx and dy of one byte each; a shape part's
// point adds a one-byte id step.
constexpr std::int32_t kPointListBytes = 2;
constexpr std::int32_t kShapePartBytes = 3;

// A point count read as an unsigned varint, checked against the bytes left before it sizes
// anything.
std::int32_t readPointCount(const DataBufferPtr& buf, std::int32_t bytesPerPoint) {
    const std::int32_t n = NumberCompressorV2::readInt(buf);
    if (n < 0 || n > (buf->size - buf->position) / bytesPerPoint) {
        malformedRecord("point count " + std::to_string(static_cast<std::uint32_t>(n)));
    }
    return n;
}

// n points of whatever the arrays hold: exactly n allocated, or the arrays only grown.
void sizeTo(const geo::DoubleGeometryPtr& g, std::int32_t n, bool exactSize) {
    if (exactSize) {
        g->size = 0;
        g->setCapacity(n);
    } else {
        g->ensureCapacity(n);
    }
    g->size = n;
}

// The run-length coded kinds and the running position sums of a point list or shape part. The
// sums wrap in 32 bits as the writer's int sums do; a run end may pass the int range.
class PointCursor {
public:
    PointCursor(std::int32_t x0, std::int32_t y0) : x_(static_cast<std::uint32_t>(x0)), y_(static_cast<std::uint32_t>(y0)) {}

    void next(const DataBufferPtr& buf, std::int32_t i) {
        if (i == runEnd_) {
            const std::int32_t b = buf->readByte();
            if ((b & 0x80) == 0) {
                kind_ = b;
                runEnd_ += 1;
            } else {
                kind_ = b & 0x7F;
                runEnd_ += static_cast<std::uint32_t>(NumberCompressorV2::readInt(buf));
            }
        }
        x_ += static_cast<std::uint32_t>(NumberCompressorV2::readSignedInt(buf));
        y_ += static_cast<std::uint32_t>(NumberCompressorV2::readSignedInt(buf));
    }
    std::int8_t kind() const { return static_cast<std::int8_t>(kind_); }
    double x(double precision) const { return static_cast<double>(static_cast<std::int32_t>(x_)) * precision; }
    double y(double precision) const { return static_cast<double>(static_cast<std::int32_t>(y_)) * precision; }

private:
    std::int32_t kind_ = 0;
    std::int64_t runEnd_ = 0;
    std::uint32_t x_;
    std::uint32_t y_;
};

bool named(const StringPtr& name, const char* text) { return name->equals(lang::String::fromUTF8(text)); }

// Strings until the value ends: entry n has index n and is also found by its text.
template <class Info>
lang::TypedObjectArrayPtr<lang::TypedPtr<Info, lang::ObjectPtr>> readTable(const DataBufferPtr& value,
                                                                          const util::table::OOHashtablePtr& table,
                                                                          const util::holder::CharArrayHolderPtr& chars,
                                                                          StringPtr Info::*text) {
    using InfoPtr = lang::TypedPtr<Info, lang::ObjectPtr>;
    std::vector<InfoPtr> list;
    while (value->hasRemaining()) {
        const InfoPtr info(new Info());
        info->index = static_cast<std::int32_t>(list.size());
        (*info).*text = NumberCompressorV2::readString(value, chars);
        list.push_back(info);
        table->put((*info).*text, info);
    }
    const lang::TypedObjectArrayPtr<InfoPtr> out(new lang::TypedObjectArray<InfoPtr>(static_cast<std::int32_t>(list.size())));
    for (std::size_t i = 0; i < list.size(); ++i) (*out)[static_cast<std::int32_t>(i)] = list[i];
    return out;
}

}  // namespace

SMDLoader::SMDLoader(const StringPtr& name, const util::io::DataReaderPtr& dataReader)
    : fileName(name),
      typecodeTable(new util::table::OOHashtable()),
      propertyTable(new util::table::OOHashtable()),
      bounds(new geo::BoundingBox()),
      nodeCache(new geo::rtree::reader::SharedNodeCache(kNodeCacheSize)),
      buffer(new DataBuffer()),
      charBuffer(new util::holder::CharArrayHolder()),
      queryRectangle(new geo::rtree::Rectangle()),
      scratchGeometry(new geo::DoubleGeometry()),
      sharedPart(new ShapePart()),
      partRegistry(new util::table::IOHashtable()),
      loadedFeatures(new util::buffer::ObjectBuffer()) {
    charBuffer->value = lang::CharArrayPtr(new lang::CharArray(128));
    open(dataReader);
}

SMDLoader::~SMDLoader() = default;

StringPtr SMDLoader::getName() { return fileName; }

util::io::DataReaderPtr SMDLoader::getReader() { return reader; }

void SMDLoader::setCollection(const FeatureCollectionPtr& c) {
    collection = c;
    partRegistry = util::table::IOHashtablePtr(new util::table::IOHashtable());
}

FeatureCollectionPtr SMDLoader::getCollection() { return collection; }

void SMDLoader::setCompressShapes(bool on) { compressShapes = on; }

void SMDLoader::setEditable(bool on) { editable = on; }

void SMDLoader::setFileIndex(std::int32_t index) { fileIndex = index; }

void SMDLoader::close() {
    reader->close();
    setCollection(FeatureCollectionPtr());
    setLoader(loader::WorkerThreadFeatureLoaderPtr());
}

void SMDLoader::getBounds(const geo::BoundingBoxPtr& out) { out->set(bounds); }

void SMDLoader::setLoader(const loader::WorkerThreadFeatureLoaderPtr& l) { loader = l; }

void SMDLoader::readSectionHeader() {
    buffer->readFrom(reader, 5);
    sectionEnd = readU32(buffer);
    sectionType = buffer->readByte();
}

void SMDLoader::readHeaderEntry(const StringPtr& entryName, const DataBufferPtr& value) {
    if (named(entryName, "version")) {
        const StringPtr text = value->size == 0 ? lang::String::fromUTF8("")
                                                : StringPtr(new lang::String(value->data, 0, value->size,
                                                                             lang::String::fromUTF8("UTF8")));
        version = parseVersion(text);
    } else if (named(entryName, "precision")) {
        precision = value->readDouble();
    } else if (named(entryName, "bounds")) {
        const double x = static_cast<double>(NumberCompressorV2::readSignedLong(value)) * precision;
        const double y = static_cast<double>(NumberCompressorV2::readSignedLong(value)) * precision;
        // Unsigned 64-bit in the file.
        const double w = static_cast<double>(static_cast<std::uint64_t>(NumberCompressorV2::readLong(value))) * precision;
        const double h = static_cast<double>(static_cast<std::uint64_t>(NumberCompressorV2::readLong(value))) * precision;
        bounds->x = x;
        bounds->y = y;
        bounds->width = w;
        bounds->height = h;
    } else if (named(entryName, "typecodes")) {
        typecodeInfos = readTable<TypecodeInfo>(value, typecodeTable, charBuffer, &TypecodeInfo::typecode);
    } else if (named(entryName, "propertyNames")) {
        propertyInfos = readTable<PropertyInfo>(value, propertyTable, charBuffer, &PropertyInfo::name);
    }
}

void SMDLoader::open(const util::io::DataReaderPtr& dataReader) {
    reader = dataReader;
    buffer->readFrom(reader, 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        if (static_cast<std::uint8_t>((*buffer->data)[i]) != kMagic[i]) {
            throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8("no smd file (missing magic bytes)")));
        }
    }
    readSectionHeader();
    const std::int64_t bodyStart = reader->getPosition();
    if (sectionEnd < bodyStart || sectionEnd > reader->length()) {
        malformed("header end " + std::to_string(sectionEnd), 3);
    }
    buffer->readFrom(reader, static_cast<std::int32_t>(sectionEnd - bodyStart));
    const DataBufferPtr value(new DataBuffer());
    while (buffer->hasRemaining()) {
        const StringPtr entryName = NumberCompressorV2::readString(buffer, charBuffer);
        // An unsigned varint: a length past 2^31 - 1 reads negative and fails like any overlong one.
        const std::int32_t n = NumberCompressorV2::readInt(buffer);
        value->readFrom(buffer, n);
        readHeaderEntry(entryName, value);
    }
    if (version < 0) throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8("unable to read version of SMD file")));
    std::int32_t count = 0;
    const std::int32_t* accepted = acceptedVersions(count);
    bool known = false;
    StringPtr valid = lang::String::fromUTF8("");
    for (std::int32_t i = 0; i < count; ++i) {
        known = known || accepted[i] == version;
        valid = i == 0 ? versionText(accepted[i]) : valid + u", " + versionText(accepted[i]);
    }
    if (!known) {
        throw lang::ExceptionPtr(new lang::Exception(u"cannot read file of version " + versionText(version) +
                                                     u" (valid versions: " + valid + u")"));
    }
    firstSectionOffset = reader->getPosition();
}

std::int32_t SMDLoader::typecodeCount() const { return typecodeInfos.isNull() ? 0 : typecodeInfos->length; }

void SMDLoader::readDataSection(std::vector<SMDLoadRequestPtr>& requests) {
    const std::int64_t blockAt = reader->getPosition();
    const std::int32_t blockLength = reader->readInt();
    if (blockLength < 0 || blockAt + 4 + blockLength > sectionEnd) {
        malformed("block length " + std::to_string(blockLength), blockAt);
    }
    buffer->readFrom(reader, blockLength);
    const std::int64_t blockStart = blockAt + 4;
    std::vector<std::int32_t> indexes;
    const bool refined = version >= kVersion03;
    const std::int32_t count = refined ? NumberCompressorV2::readInt(buffer) : buffer->readInt();
    // Each index takes at least one byte: a larger count cannot be in the block.
    if (count < 0 || count > buffer->size - buffer->position) DataBuffer::throwUnexpectedEOF();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int64_t at = blockStart + buffer->position;
        const std::int32_t index = refined ? NumberCompressorV2::readInt(buffer) : buffer->readByte();
        if (index < 0 || index >= typecodeCount()) malformed("type index " + std::to_string(static_cast<std::uint32_t>(index)), at);
        indexes.push_back(index);
    }
    SMDLoadRequestPtr request;
    if (refined) {
        const std::int64_t firstAt = reader->getPosition();
        buffer->readFrom(reader, 4);
        const std::int64_t first = readU32(buffer);
        const std::int64_t treeStart = reader->getPosition();
        if (first < treeStart || first > sectionEnd) malformed("refinement offset " + std::to_string(first), firstAt);
        const SpatialIndexDataBufferReaderPtr tree(new SpatialIndexDataBufferReader(reader, static_cast<std::int32_t>(treeStart)));
        tree->setNodeCache(nodeCache);
        std::vector<RefineIndexPtr> chain;
        for (std::int64_t offset = first; offset < sectionEnd;) {
            if (offset + 12 > sectionEnd) malformed("refinement block " + std::to_string(offset), offset);
            reader->seek(static_cast<std::int32_t>(offset));
            buffer->readFrom(reader, 4);
            const std::int64_t next = readU32(buffer);
            // Strictly forward, so a backwards or self-pointing chain cannot loop.
            if (next <= offset) malformed("next refinement offset " + std::to_string(next), offset);
            const RefineIndexPtr block(new RefineIndex(reader, static_cast<std::int32_t>(offset + 4)));
            block->setNodeCache(nodeCache);
            chain.push_back(block);
            offset = next;
        }
        request = SMDLoadRequestPtr(new SMDLoadRequest(tree, static_cast<std::int32_t>(treeStart), static_cast<std::int32_t>(first)));
        if (count == 1) request->singleTypeIndex = indexes[0];
        if (!chain.empty()) {
            request->refineIndexes =
                SMDLoadRequest::RefineIndexesPtr(new SMDLoadRequest::RefineIndexes(static_cast<std::int32_t>(chain.size())));
            for (std::size_t i = 0; i < chain.size(); ++i) (*request->refineIndexes)[static_cast<std::int32_t>(i)] = chain[i];
        }
    } else {
        const std::int32_t treeStart = reader->getPosition();
        const SpatialIndexDataBufferReaderPtr tree(new SpatialIndexDataBufferReader(reader, treeStart));
        tree->setNodeCache(nodeCache);
        request = SMDLoadRequestPtr(new SMDLoadRequest(tree, treeStart, static_cast<std::int32_t>(sectionEnd)));
    }
    requests.push_back(request);
    for (const std::int32_t index : indexes) (*typecodeInfos)[index]->request = request;
}

void SMDLoader::readSections() {
    if (!loadRequests.isNull()) return;
    // Read once: a failure leaves the empty list and no name index, and is not retried.
    loadRequests = LoadRequestsPtr(new LoadRequests(0));
    std::vector<SMDLoadRequestPtr> requests;
    try {
        walkSections(requests);
    } catch (...) {
        nameIndex = SMDNameIndexPtr();
        throw;
    }
    const LoadRequestsPtr all(new LoadRequests(static_cast<std::int32_t>(requests.size())));
    for (std::size_t i = 0; i < requests.size(); ++i) (*all)[static_cast<std::int32_t>(i)] = requests[i];
    loadRequests = all;
}

void SMDLoader::walkSections(std::vector<SMDLoadRequestPtr>& requests) {
    const std::int64_t fileLength = reader->length();
    reader->seek(firstSectionOffset);
    while (reader->getPosition() < fileLength) {
        const std::int64_t preambleOffset = reader->getPosition();
        readSectionHeader();
        if (sectionEnd < preambleOffset + 5 || sectionEnd > fileLength) {
            malformed("section end " + std::to_string(sectionEnd), preambleOffset);
        }
        if (sectionType == 2) readDataSection(requests);
        if (sectionType == 3) nameIndex = SMDNameIndexPtr(new SMDNameIndex(reader, reader->getPosition(), sectionEnd));
        reader->seek(static_cast<std::int32_t>(sectionEnd));
    }
}

void SMDLoader::resetRequests() {
    if (!loadRequests.isNull()) {
        for (std::int32_t i = 0; i < loadRequests->length; ++i) {
            const SMDLoadRequestPtr r = (*loadRequests)[i];
            r->active = false;
            r->region->clear();
            r->minWidth = lang::Integer::MAX_VALUE;
            r->minHeight = lang::Integer::MAX_VALUE;
            r->maxPrecision = 0.0;
            r->ids = lang::LongArrayPtr();
        }
    }
    for (std::int32_t i = 0; i < typecodeCount(); ++i) (*typecodeInfos)[i]->wanted = false;
    const std::int32_t properties = propertyInfos.isNull() ? 0 : propertyInfos->length;
    for (std::int32_t i = 0; i < properties; ++i) (*propertyInfos)[i]->wanted = false;
}

void SMDLoader::flushNodeCache() {
    nodeCache->nextGeneration();
    nodeCache->clearPrevious();
}

void SMDLoader::prepareRequest(const loader::FeatureLoadRequestPtr& request, const lang::LongArrayPtr& ids) {
    if (loadRequests.isNull()) readSections();
    if (request->type.isNull()) {
        for (std::int32_t i = 0; i < typecodeCount(); ++i) {
            const loader::FeatureLoadRequestPtr typed(new loader::FeatureLoadRequest(request));
            typed->type = (*typecodeInfos)[i]->typecode;
            prepareRequest(typed, ids);
        }
        return;
    }
    const geo::BoundingRegionPtr region = request->boundingbox;
    if (region.isNull() || !region->intersects(bounds)) return;
    const TypecodeInfoPtr info(typecodeTable->get(request->type));
    if (info.isNull() || info->request.isNull()) return;
    const SMDLoadRequestPtr s = info->request;
    if (!ids.isNull()) {
        const lang::LongArrayPtr offsets = offsetsOf(ids);
        bool inside = false;
        for (std::int32_t i = 0; i < offsets->length && !inside; ++i) {
            inside = s->dataStart <= offsets->data[i] && offsets->data[i] < s->dataEnd;
        }
        if (!inside) return;
    }
    if (request->load_properties.isNull()) {
        for (std::int32_t i = 0; i < (propertyInfos.isNull() ? 0 : propertyInfos->length); ++i) (*propertyInfos)[i]->wanted = true;
    } else {
        for (std::int32_t i = 0; i < request->load_properties->length; ++i) {
            const StringPtr name = (*request->load_properties)[i];
            if (name.isNull()) continue;
            const PropertyInfoPtr p(propertyTable->get(name));
            if (!p.isNull()) p->wanted = true;
        }
    }
    info->wanted = true;
    s->active = true;
    if (request->precision > s->maxPrecision) s->maxPrecision = request->precision;
    const std::int32_t w = ::com::kest::base::saturatingCast<std::int32_t>(request->min_bb_width * (1.0 / precision));
    const std::int32_t h = ::com::kest::base::saturatingCast<std::int32_t>(request->min_bb_height * (1.0 / precision));
    const std::int32_t boxes = region->getSize();
    for (std::int32_t i = 0; i < boxes; ++i) s->region->add(region->getBox(i));
    if (w < s->minWidth) s->minWidth = w;
    if (h < s->minHeight) s->minHeight = h;
}

lang::LongArrayPtr SMDLoader::offsetsOf(const lang::LongArrayPtr& ids) const {
    if (ids.isNull() || fileIndex == 0) return ids;
    const lang::LongArrayPtr out(new lang::LongArray(ids->length));
    const auto base = static_cast<std::uint64_t>(idBase());
    // Wrapping: an id of another file lands far outside this file's offsets, never undefined.
    for (std::int32_t i = 0; i < ids->length; ++i) {
        out->data[i] = static_cast<std::int64_t>(static_cast<std::uint64_t>(ids->data[i]) - base);
    }
    return out;
}

void SMDLoader::loadSection(const SMDLoadRequestPtr& s) {
    lang::IntArrayPtr rectangles = toQueryRectangles(s->region);
    const bool changeable = !collection.isNull() && collection->isEditable();
    const SMDSpatialEnumerationPtr e(new SMDSpatialEnumeration(rectangles, s->minWidth, s->minHeight, offsetsOf(s->ids),
                                                               s->tree, collection, idBase()));
    for (;;) {
        const std::int64_t id = e->next(buffer, queryRectangle);
        if (id < 0) break;
        if (!loader.isNull() && loader->isAborted()) return;
        FeaturePtr f;
        try {
            f = decodeRecord(s, id, changeable);
        } catch (const lang::ExceptionPtr& failure) {
            // One bad record does not cost the rest of the file.
            logMalformedRecord(id - idBase(), fileName, failure);
            continue;
        }
        if (!f.isNull()) loadedFeatures->add(f);
    }
    if (!s->ids.isNull()) {
        const geo::BoundingRegionPtr found(new geo::BoundingRegion());
        const geo::BoundingBoxPtr box(new geo::BoundingBox());
        for (std::int32_t i = 0; i < loadedFeatures->size; ++i) {
            FeaturePtr(loadedFeatures->array->data[i])->shape->getBoundingBox(box);
            found->add(box);
        }
        for (std::int32_t i = 0; i < s->ids->length && !collection.isNull(); ++i) {
            const FeaturePtr held = collection->getFeature(s->ids->data[i]);
            if (held.isNull()) continue;
            held->shape->getBoundingBox(box);
            found->add(box);
        }
        rectangles = toQueryRectangles(found);
    }
    const lang::ObjectPtr collectionLock = collection.isNull() ? lang::ObjectPtr() : collection->getLock();
    if (!s->refineIndexes.isNull()) {
        lang::MonitorGuard locked(collectionLock);
        refine(s, rectangles);
    }
    if (loadedFeatures->size == 0) return;
    if (!collection.isNull()) {
        lang::MonitorGuard locked(collectionLock);
        for (std::int32_t i = 0; i < loadedFeatures->size; ++i) collection->add(FeaturePtr(loadedFeatures->array->data[i]));
    }
    loadedFeatures->clear();
    loadedFeatures->size = 0;
    if (!loader.isNull()) loader->reportStep();
}

void SMDLoader::refine(const SMDLoadRequestPtr& s, const lang::IntArrayPtr& rectangles) {
    for (std::int32_t i = 0; i < s->refineIndexes->length; ++i) {
        const RefineIndexPtr r = (*s->refineIndexes)[i];
        if (r->threshold > s->maxPrecision) continue;
        const geo::rtree::SpatialEnumerationDataBufferPtr parts =
            static_cast<geo::rtree::SpatialIndexDataBuffer&>(*r).getSpatialEnumeration(rectangles);
        for (;;) {
            const std::int64_t offset = parts->next(buffer, queryRectangle);
            if (offset < 0) break;
            try {
                readShapePart(buffer, queryRectangle, sharedPart, false);
            } catch (const lang::ExceptionPtr& failure) {
                logMalformedRecord(offset, fileName, failure);
                continue;
            }
            const FeaturePtr target(partRegistry->get(sharedPart->partId));
            // An edit may have given the feature another shape since it was registered.
            if (target.isNull() || target->shape.isNull() ||
                !lang::Object::instanceOf(target->shape.objectPtr(), ShapePart::classInfo().get())) {
                continue;
            }
            ShapePartPtr(target->shape.objectPtr())->merge(sharedPart);
        }
    }
}

void SMDLoader::load(const loader::FeatureLoadBlockPtr& block) {
    nodeCache->nextGeneration();
    if (block->region.isNull() || !block->region->intersects(bounds)) {
        nodeCache->clearPrevious();
        return;
    }
    if (loadRequests.isNull()) readSections();
    resetRequests();
    if (!block->requests.isNull()) {
        for (std::int32_t i = 0; i < block->requests->length; ++i) {
            const loader::FeatureLoadRequestPtr r = (*block->requests)[i];
            if (!r.isNull()) prepareRequest(r, block->objectIds);
        }
    }
    for (std::int32_t i = 0; i < loadRequests->length; ++i) {
        const SMDLoadRequestPtr s = (*loadRequests)[i];
        s->ids = block->objectIds;
        if (!s->active) continue;
        loadSection(s);
        if (!loader.isNull() && loader->isAborted()) break;
    }
    nodeCache->clearPrevious();
}

vicinity::VicinityFeatureEnumerationPtr SMDLoader::getVicinityFeatures(const lang::StringArrayPtr& types,
                                                                       const vicinity::VicinityMeasurePtr& measure) {
    const vicinity::VicinityFeatureEnumerationPtr none(vicinity::EmptyVicinityFeatureEnumeration::instance());
    if (types.isNull() || types->length == 0) return none;
    if (loadRequests.isNull()) readSections();
    const StringPtr type = (*types)[0];
    if (type.isNull()) return none;
    const TypecodeInfoPtr info(typecodeTable->get(type));
    if (info.isNull() || info->request.isNull()) return none;
    const SMDLoadRequestPtr s = info->request;
    const geo::rtree::VicinityEnumerationDataBufferPtr entries =
        static_cast<geo::rtree::SpatialIndexDataBuffer&>(*s->tree)
            .getVicinityEnumeration(geo::rtree::VicinityMeasureRectPtr(new VicinityMeasureWrapper(measure, precision)));
    return vicinity::VicinityFeatureEnumerationPtr(new VicinityEnumerationWrapper(
        SMDLoaderPtr(this), s, entries, loader.isNull() ? lang::ObjectPtr() : loader->lock));
}

names::NameEnumerationPtr SMDLoader::getNames(const names::NameQueryPtr& query) {
    if (loadRequests.isNull()) readSections();
    if (nameIndex.isNull()) return names::NameEnumerationPtr(names::EmptyNameEnumeration::instance());
    const names::NameEnumerationPtr found = nameIndex->findNames(query);
    if (loader.isNull() || found.getObject() == names::NameEnumerationPtr(names::EmptyNameEnumeration::instance()).getObject()) return found;
    return names::NameEnumerationPtr(new LockedNameEnumeration(found, loader->lock));
}

lang::IntArrayPtr SMDLoader::toQueryRectangles(const geo::BoundingRegionPtr& region) {
    const std::int32_t n = region->getSize();
    const lang::IntArrayPtr out(new lang::IntArray(n * 4));
    for (std::int32_t i = 0; i < n; ++i) {
        const geo::BoundingBoxPtr b = region->getBox(i);
        out->data[4 * i] = ::com::kest::base::saturatingCast<std::int32_t>(b->x / precision);
        out->data[4 * i + 1] = ::com::kest::base::saturatingCast<std::int32_t>(b->y / precision);
        out->data[4 * i + 2] = ::com::kest::base::saturatingCast<std::int32_t>((b->x + b->width) / precision);
        out->data[4 * i + 3] = ::com::kest::base::saturatingCast<std::int32_t>((b->y + b->height) / precision);
    }
    return out;
}

StringPtr SMDLoader::typecodeAt(std::int32_t index) const {
    if (index < 0 || index >= typecodeCount()) malformedRecord("type index " + std::to_string(static_cast<std::uint32_t>(index)));
    return (*typecodeInfos)[index]->typecode;
}

std::int32_t SMDLoader::readTypeIndex(const SMDLoadRequestPtr& s, const DataBufferPtr& buf, std::int32_t& flags) {
    flags = 0;
    if (version < kVersion03) return buf->readByte();
    flags = NumberCompressorV2::readInt(buf);
    return s->singleTypeIndex < 0 ? NumberCompressorV2::readInt(buf) : s->singleTypeIndex;
}

geo::shape::ShapePtr SMDLoader::readRecordShape(std::int32_t flags, const geo::rtree::RectanglePtr& rectangle,
                                                const DataBufferPtr& buf, ShapePartPtr& part) {
    if (rectangle->x1 == rectangle->x2 && rectangle->y1 == rectangle->y2) {
        return geo::shape::ShapePtr(new geo::shape::DoublePointShape(static_cast<double>(rectangle->x1) * precision,
                                                                     static_cast<double>(rectangle->y1) * precision));
    }
    if ((flags & 1) == 0) return readShape(buf, rectangle);
    part = ShapePartPtr(new ShapePart());
    readShapePart(buf, rectangle, part, false);
    return part;
}

FeaturePtr SMDLoader::readFeature(const SMDLoadRequestPtr& request, const geo::rtree::RectanglePtr& rectangle,
                                  const DataBufferPtr& buf) {
    std::int32_t flags = 0;
    const std::int32_t typeIndex = readTypeIndex(request, buf, flags);
    const FeaturePtr f(new Feature());
    f->type = typecodeAt(typeIndex);
    ShapePartPtr part;
    f->shape = readRecordShape(flags, rectangle, buf, part);
    f->properties = readPropertyList(buf, true);
    return f;
}

FeaturePtr SMDLoader::decodeRecord(const SMDLoadRequestPtr& s, std::int64_t id, bool changeable) {
    std::int32_t flags = 0;
    const std::int32_t typeIndex = readTypeIndex(s, buffer, flags);
    const StringPtr type = typecodeAt(typeIndex);
    // A single-type section is only searched when its type is wanted.
    if (s->singleTypeIndex < 0 && !(*typecodeInfos)[typeIndex]->wanted) return FeaturePtr();
    const FeaturePtr f(new Feature());
    f->id = id;
    f->type = type;
    if (changeable) f->setFlags(1);
    ShapePartPtr part;
    f->shape = readRecordShape(flags, queryRectangle, buffer, part);
    f->properties = readProperties(buffer);
    // Registered only once the whole record decoded.
    if (!part.isNull()) partRegistry->put(part->partId, f);
    return f;
}

props::ArrayPropertySetPtr SMDLoader::readProperties(const DataBufferPtr& buf) { return readPropertyList(buf, false); }

props::ArrayPropertySetPtr SMDLoader::readPropertyList(const DataBufferPtr& buf, bool all) {
    const props::ArrayPropertySetPtr set(new props::ArrayPropertySet());
    const std::int32_t count = buf->readByte();
    const std::int32_t known = propertyInfos.isNull() ? 0 : propertyInfos->length;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t index = buf->readByte();
        if (index >= known) malformedRecord("property index " + std::to_string(index));
        const PropertyInfoPtr info = (*propertyInfos)[index];
        if (all || info->wanted) {
            set->setProperty(info->name, NumberCompressorV2::readString(buf, charBuffer));
        } else {
            NumberCompressorV2::skipString(buf);
        }
    }
    return set;
}

void SMDLoader::setEntryBox(const geo::shape::DoubleGeometryShapePtr& shape, const geo::rtree::RectanglePtr& r) const {
    // The differences in 64 bits: a rectangle spanning more than half the int range stays positive.
    shape->setBoundingBox(static_cast<double>(r->x1) * precision, static_cast<double>(r->y1) * precision,
                          static_cast<double>(static_cast<std::int64_t>(r->x2) - r->x1) * precision,
                          static_cast<double>(static_cast<std::int64_t>(r->y2) - r->y1) * precision);
}

geo::shape::ShapePtr SMDLoader::readShape(const DataBufferPtr& buf, const geo::rtree::RectanglePtr& rectangle) {
    if (compressShapes) {
        readGeometry(buf, rectangle->x1, rectangle->y1, scratchGeometry, false);
        try {
            return geo::shape::ShapePtr(new geo::shape::CompressedShape(precision, scratchGeometry));
        } catch (const lang::IllegalArgumentExceptionPtr&) {
            // Points the compressed form cannot hold keep a plain shape, as without compression.
            const geo::shape::DoubleGeometryShapePtr plain(new geo::shape::DoubleGeometryShape());
            plain->set(scratchGeometry, 0, scratchGeometry->size);
            plain->trim();
            setEntryBox(plain, rectangle);
            return plain;
        }
    }
    if (editable) {
        const geo::shape::DoubleRefGeometryShapePtr shape(new geo::shape::DoubleRefGeometryShape());
        readRefGeometry(buf, rectangle->x1, rectangle->y1, shape);
        return shape;
    }
    const geo::shape::DoubleGeometryShapePtr shape(new geo::shape::DoubleGeometryShape());
    readGeometry(buf, rectangle->x1, rectangle->y1, shape, true);
    setEntryBox(shape, rectangle);
    return shape;
}

void SMDLoader::readGeometry(const DataBufferPtr& buf, std::int32_t x0, std::int32_t y0, const geo::DoubleGeometryPtr& geometry,
                             bool exactSize) {
    const std::int32_t n = readPointCount(buf, kPointListBytes);
    sizeTo(geometry, n, exactSize);
    PointCursor at(x0, y0);
    for (std::int32_t i = 0; i < n; ++i) {
        at.next(buf, i);
        geometry->x->data[i] = at.x(precision);
        geometry->y->data[i] = at.y(precision);
        geometry->kinds->data[i] = at.kind();
    }
}

void SMDLoader::readRefGeometry(const DataBufferPtr& buf, std::int32_t x0, std::int32_t y0,
                                const geo::DoubleRefGeometryPtr& geometry) {
    const std::int32_t n = readPointCount(buf, kPointListBytes);
    PointCursor at(x0, y0);
    for (std::int32_t i = 0; i < n; ++i) {
        at.next(buf, i);
        geometry->addPoint(at.kind(), geo::DoublePointPtr(new geo::DoublePoint(at.x(precision), at.y(precision))));
    }
}

void SMDLoader::readShapePart(const DataBufferPtr& buf, const geo::rtree::RectanglePtr& rectangle, const ShapePartPtr& part,
                              bool exactSize) {
    part->partId = NumberCompressorV2::readInt(buf);
    const std::int32_t n = readPointCount(buf, kShapePartBytes);
    sizeTo(part, n, exactSize);
    PointCursor at(rectangle->x1, rectangle->y1);
    std::int64_t pointId = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        at.next(buf, i);
        pointId += static_cast<std::uint32_t>(NumberCompressorV2::readInt(buf));
        part->x->data[i] = at.x(precision);
        part->y->data[i] = at.y(precision);
        part->kinds->data[i] = at.kind();
        part->ids->data[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(pointId));
    }
    setEntryBox(part, rectangle);
}

void SMDLoader::clearPartRegistry() { partRegistry->clear(); }

void SMDLoader::registerParts(const FeaturePtr& f) {
    if (f->shape.isNull()) return;
    const lang::ObjectPtr shape = f->shape.objectPtr();
    if (lang::Object::instanceOf(shape, ShapePart::classInfo().get())) partRegistry->put(ShapePartPtr(shape)->partId, f);
}

void SMDLoader::reset() {
    nodeCache->reset();
    clearPartRegistry();
}

lang::StringArrayPtr SMDLoader::getTypecodes() {
    if (loadRequests.isNull()) readSections();
    const std::int32_t n = typecodeCount();
    const lang::StringArrayPtr out(new lang::StringArray(n));
    for (std::int32_t i = 0; i < n; ++i) (*out)[i] = (*typecodeInfos)[i]->typecode;
    return out;
}

std::int32_t SMDLoader::parseVersion(const StringPtr& text) {
    std::int32_t result = 0;
    std::int32_t from = 0;
    for (std::int32_t part = 0;; ++part) {
        const std::int32_t dot = text->indexOf(u'.', from);
        if (part == 4) return -1;
        const StringPtr piece = dot < 0 ? text->substring(from) : text->substring(from, dot);
        const std::uint32_t v = static_cast<std::uint32_t>(lang::Integer::parseInt(piece)) & 0xFFu;
        result = static_cast<std::int32_t>(static_cast<std::uint32_t>(result) | (v << (24 - 8 * part)));
        if (dot < 0) return result;
        from = dot + 1;
    }
}

StringPtr SMDLoader::versionText(std::int32_t v) {
    StringPtr out = lang::Integer::toString(v >> 24) + u"." + lang::Integer::toString((v >> 16) & 0xFF);
    if ((v & 0xFFFF) != 0) {
        out = out + u"." + lang::Integer::toString((v >> 8) & 0xFF);
        if ((v & 0xFF) != 0) out = out + u"." + lang::Integer::toString(v & 0xFF);
    }
    return out;
}

const std::int32_t* SMDLoader::acceptedVersions(std::int32_t& count) {
    count = 2;
    return kVersions;
}

TOLV_REGISTER_CLASS_AT_LOAD(SMDLoader)

}  // namespace com::kest::map::tarnel::feature::smd
