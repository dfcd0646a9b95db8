#include "toolkit/feature/smd/SMDLoader.h"

#include <string>

#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Integer.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/smd/MalformedFile.h"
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
