#pragma once
// One node of a name tree: its id part followed by its child part, read from the file, with
// the names of the node and where its next child's subtree lies. A node that cannot be read
// completely, or does not fit in its subtree, is logged and left empty: no ids, no children.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/Throwable.h"
#include "toolkit/util/DataBuffer.h"
#include "toolkit/util/io/DataReader.h"

namespace com::kest::map::tarnel::feature::smd {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(NameIndexBlock, util::DataBufferPtr);
class NameIndexBlock : public java::lang::Extends<NameIndexBlock, util::DataBuffer> {
    TOLV_CLASS(NameIndexBlock, "com.kest.map.tarnel.feature.smd.NameIndexBlock", None)
public:
    // The node at the position, its subtree ending at end.
    NameIndexBlock(const util::io::DataReaderPtr& reader, std::int32_t at, std::int32_t end,
                   const java::lang::StringPtr& full, const java::lang::StringPtr& folded);
    NameIndexBlock(const NameIndexBlock&) = default;
    ~NameIndexBlock() override;

    // Logs "damaged name index node at " + nodePosition with the cause and empties the node.
    void damaged(const java::lang::ThrowablePtr& cause);
    static void logDamaged(std::int32_t position, const java::lang::ThrowablePtr& cause);

    std::int32_t childPosition = 0;
    java::lang::StringPtr fullName;
    java::lang::StringPtr foldedName;
    std::int32_t idLength = 0;
    std::int32_t childLength = 0;
    bool innerNode = false;
    std::int32_t nodePosition;
    std::int32_t subtreeEnd;

private:
    void read(const util::io::DataReaderPtr& reader);
};

}  // namespace com::kest::map::tarnel::feature::smd
