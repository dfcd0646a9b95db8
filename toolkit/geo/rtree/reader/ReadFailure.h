#pragma once
// What the tree readers do with a node or data block they cannot read: log it at error level,
// when error messages are on, as the text followed by the reader's text form, with the exception.
#include <cstdint>

#include "tolv/base/java/lang/Exception.h"
#include "toolkit/geo/rtree/reader/SpatialIndexIntReaderStackEntry.h"
#include "toolkit/util/DataBuffer.h"
#include "toolkit/util/io/DataReader.h"

namespace com::kest::map::tarnel::geo::rtree::reader {

void logReadFailure(const char* text, const ::com::kest::map::tarnel::util::io::DataReaderPtr& reader,
                    const java::lang::ExceptionPtr& failure);

// IOException "corrupt r-tree node".
[[noreturn]] void throwCorruptNode();

// Whether node, reached through entry, lies with all it points to inside the entry's subtree, so
// that no two entries of a file lead to one node. The root entry (value 0) is not checked. A node
// outside is logged as "failed to read from ".
bool liesInEntry(const ::com::kest::map::tarnel::util::io::DataReaderPtr& reader, const SpatialIndexIntReaderNode& node,
                 const SpatialIndexIntReaderStackEntry& entry);

// Loads entry's data block from reader into buffer, exactly its value bytes.
void loadDataBlock(const ::com::kest::map::tarnel::util::io::DataReaderPtr& reader,
                   const SpatialIndexIntReaderStackEntry& entry, const ::com::kest::map::tarnel::util::DataBufferPtr& buffer);

// The data block of the entry that nextEntry() gives: loaded into buffer, its offset answered;
// -1 for no entry, and -1 logged as "could not read from " for any Exception on the way.
template <class NextEntry>
std::int64_t nextDataBlock(const ::com::kest::map::tarnel::util::io::DataReaderPtr& reader,
                           const ::com::kest::map::tarnel::util::DataBufferPtr& buffer, NextEntry nextEntry) {
    try {
        const auto entry = nextEntry();
        if (entry.isNull()) return -1;
        loadDataBlock(reader, *entry, buffer);
        return entry->offset;
    } catch (const java::lang::ExceptionPtr& failure) {
        logReadFailure("could not read from ", reader, failure);
        return -1;
    }
}

}  // namespace com::kest::map::tarnel::geo::rtree::reader
