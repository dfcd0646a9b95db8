#include "toolkit/geo/rtree/reader/ReadFailure.h"

#include "debug/Debug.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/StringBuffer.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

namespace lang = java::lang;
using ::com::kest::debug::Debug;

void logReadFailure(const char* text, const ::com::kest::map::tarnel::util::io::DataReaderPtr& reader,
                    const lang::ExceptionPtr& failure) {
    if (!Debug::errorEnabled) return;
    const lang::StringBufferPtr message(new lang::StringBuffer());
    message->append(lang::String::fromUTF8(text))->append(lang::ObjectPtr(reader.get()));
    Debug::error(message->toString(), failure);
}

void throwCorruptNode() {
    throw java::io::IOExceptionPtr(new java::io::IOException(lang::String::fromUTF8("corrupt r-tree node")));
}

bool liesInEntry(const ::com::kest::map::tarnel::util::io::DataReaderPtr& reader, const SpatialIndexIntReaderNode& node,
                 const SpatialIndexIntReaderStackEntry& entry) {
    if (entry.value == 0) return true;
    if (node.dataEnd <= static_cast<std::int64_t>(entry.offset) + entry.value) return true;
    try {
        throwCorruptNode();
    } catch (const lang::ExceptionPtr& failure) {
        logReadFailure("failed to read from ", reader, failure);
    }
    return false;
}

void loadDataBlock(const ::com::kest::map::tarnel::util::io::DataReaderPtr& reader,
                   const SpatialIndexIntReaderStackEntry& entry, const ::com::kest::map::tarnel::util::DataBufferPtr& buffer) {
    // A leaf's blocks lie one after the other: a seek to where the file already stands would only
    // make the file drop its read-ahead.
    if (reader->getPosition() != entry.offset) reader->seek(entry.offset);
    buffer->readFrom(reader, entry.value);
}

}  // namespace com::kest::map::tarnel::geo::rtree::reader
