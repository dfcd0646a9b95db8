#pragma once
// The name index of a map file: a table from query key to the prefix tree of its names, read
// from the section header; findNames walks one tree for one query.
//
// The section is outside input: the header and every tree must lie inside the section, else the
// construction throws IOException "malformed smd file: ...".
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/feature/names/NameEnumeration.h"
#include "toolkit/feature/names/NameQuery.h"
#include "toolkit/util/io/DataReader.h"
#include "toolkit/util/table/OOHashtable.h"

namespace com::kest::map::tarnel::feature::smd {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(SMDNameIndex, java::lang::ObjectPtr);
class SMDNameIndex : public java::lang::Extends<SMDNameIndex, java::lang::Object> {
    TOLV_CLASS(SMDNameIndex, "com.kest.map.tarnel.feature.smd.SMDNameIndex", None)
public:
    // The reader stands at the section body; the section ends at end.
    SMDNameIndex(const util::io::DataReaderPtr& dataReader, std::int32_t bodyPosition, std::int64_t end);
    SMDNameIndex(const SMDNameIndex&) = default;
    ~SMDNameIndex() override;

    virtual void readHeader();
    // The shared empty enumeration when no tree has the query's key.
    virtual names::NameEnumerationPtr findNames(const names::NameQueryPtr& q);

    util::io::DataReaderPtr reader;
    std::int32_t position;
    util::table::OOHashtablePtr entries;
    std::int64_t sectionEnd;
};

}  // namespace com::kest::map::tarnel::feature::smd
