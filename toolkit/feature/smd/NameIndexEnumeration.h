#pragma once
// The answers of one name query over one name tree, depth first, children in stored order: the
// names whose fold starts with the folded query. At most one node per tree level is held.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/names/Name.h"
#include "toolkit/feature/names/NameEnumeration.h"
#include "toolkit/feature/smd/NameIndexBlock.h"
#include "toolkit/util/buffer/ObjectBuffer.h"
#include "toolkit/util/io/DataReader.h"

namespace com::kest::map::tarnel::feature::smd {

TOLV_DECLARE_PTR(NameIndexEnumeration, java::lang::ObjectPtr);
class NameIndexEnumeration
    : public java::lang::Extends<NameIndexEnumeration, java::lang::Object, names::NameEnumeration> {
    TOLV_CLASS(NameIndexEnumeration, "com.kest.map.tarnel.feature.smd.NameIndexEnumeration", None)
public:
    // Reads the root at the tree position; the tree ends at treeEnd.
    NameIndexEnumeration(const util::io::DataReaderPtr& dataReader, std::int32_t position, std::int32_t treeEnd,
                         const java::lang::StringPtr& queryKey, const java::lang::StringPtr& foldedQuery);
    NameIndexEnumeration(const NameIndexEnumeration&) = default;
    ~NameIndexEnumeration() override;

    bool next(const names::NamePtr& out) override;

    util::io::DataReaderPtr reader;
    std::int32_t treePosition;
    java::lang::StringPtr key;
    java::lang::StringPtr query;
    util::buffer::ObjectBufferPtr stack;

private:
    // Ids into out; false when the id part is damaged (the node is then emptied).
    bool readIds(const NameIndexBlockPtr& node, const names::NamePtr& out);
    void pop();
};

}  // namespace com::kest::map::tarnel::feature::smd
