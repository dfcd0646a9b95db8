#pragma once
// One open SMD map file: the magic, the header (version, precision, bounds, the type-code and
// property-name tables) and, read once on first use, its sections: one load request per
// feature-data section and the name index. Record decoding and loading are added to this class by the loading code.
//
// Map files are outside input: every end offset, block length, count, type index and
// refinement offset is checked against the file and the section before it is used; a structural
// fault throws IOException "malformed smd file: " naming the value and its file offset, a short
// read "unexpected EOF". No lock of its own: the reader keeps one position, so the operations
// must not run in parallel.
#include <cstdint>
#include <vector>

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/DatabaseReferences.h"
#include "toolkit/feature/loader/WorkerThreadFeatureLoader.h"
#include "toolkit/feature/smd/PropertyInfo.h"
#include "toolkit/feature/smd/SMDLoadRequest.h"
#include "toolkit/feature/smd/SMDNameIndex.h"
#include "toolkit/feature/smd/ShapePart.h"
#include "toolkit/feature/smd/TypecodeInfo.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/rtree/Rectangle.h"
#include "toolkit/geo/rtree/reader/SharedNodeCache.h"
#include "toolkit/util/DataBuffer.h"
#include "toolkit/util/buffer/ObjectBuffer.h"
#include "toolkit/util/holder/CharArrayHolder.h"
#include "toolkit/util/io/DataReader.h"
#include "toolkit/util/table/IOHashtable.h"
#include "toolkit/util/table/OOHashtable.h"

namespace com::kest::map::tarnel::feature::smd {

TOLV_DECLARE_PTR(SMDLoader, java::lang::ObjectPtr);
class SMDLoader : public java::lang::Extends<SMDLoader, java::lang::Object> {
    TOLV_CLASS(SMDLoader, "com.kest.map.tarnel.feature.smd.SMDLoader", None)
public:
    using TypecodeInfos = java::lang::TypedObjectArray<TypecodeInfoPtr>;
    using TypecodeInfosPtr = java::lang::TypedObjectArrayPtr<TypecodeInfoPtr>;
    using PropertyInfos = java::lang::TypedObjectArray<PropertyInfoPtr>;
    using PropertyInfosPtr = java::lang::TypedObjectArrayPtr<PropertyInfoPtr>;
    using LoadRequests = java::lang::TypedObjectArray<SMDLoadRequestPtr>;
    using LoadRequestsPtr = java::lang::TypedObjectArrayPtr<SMDLoadRequestPtr>;

    static constexpr std::int32_t kNodeCacheSize = 5000;

    // Opens the file: what open throws leaves the constructor.
    SMDLoader(const java::lang::StringPtr& name, const util::io::DataReaderPtr& dataReader);
    // Shares every field.
    SMDLoader(const SMDLoader&) = default;
    ~SMDLoader() override;

    virtual java::lang::StringPtr getName();
    virtual util::io::DataReaderPtr getReader();
    // Also replaces partRegistry by a new empty table.
    virtual void setCollection(const FeatureCollectionPtr& c);
    virtual FeatureCollectionPtr getCollection();
    virtual void setCompressShapes(bool on);
    virtual void setEditable(bool on);
    virtual void setFileIndex(std::int32_t index);
    // Closes the reader, then drops the collection and the loader.
    virtual void close();
    virtual void getBounds(const geo::BoundingBoxPtr& out);
    virtual void setLoader(const loader::WorkerThreadFeatureLoaderPtr& l);
    // The 5-byte preamble at the reader's position: sectionEnd and sectionType.
    virtual void readSectionHeader();
    virtual void readHeaderEntry(const java::lang::StringPtr& entryName, const util::DataBufferPtr& value);
    virtual void open(const util::io::DataReaderPtr& dataReader);
    // Once: a failure leaves no requests and is not retried.
    virtual void readSections();
    virtual java::lang::StringArrayPtr getTypecodes();

    // Dotted parts at shifts 24, 16, 8, 0, each masked to 8 bits; a fifth part gives -1.
    static std::int32_t parseVersion(const java::lang::StringPtr& text);
    // "major.minor", then ".a" when the low 16 bits are set and ".b" when the low 8 are.
    static java::lang::StringPtr versionText(std::int32_t v);
    // 0.2 and 0.3, in this order.
    static const std::int32_t* acceptedVersions(std::int32_t& count);

    java::lang::StringPtr fileName;
    util::io::DataReaderPtr reader;
    std::int32_t version = -1;
    TypecodeInfosPtr typecodeInfos;
    util::table::OOHashtablePtr typecodeTable;
    PropertyInfosPtr propertyInfos;
    util::table::OOHashtablePtr propertyTable;
    LoadRequestsPtr loadRequests;
    geo::BoundingBoxPtr bounds;
    double precision = 0.0;
    SMDNameIndexPtr nameIndex;
    geo::rtree::reader::SharedNodeCachePtr nodeCache;
    util::DataBufferPtr buffer;
    util::holder::CharArrayHolderPtr charBuffer;
    std::int32_t firstSectionOffset = 0;
    std::int32_t sectionType = 0;
    // Unsigned in the file: widened, never negative.
    std::int64_t sectionEnd = 0;
    FeatureCollectionPtr collection;
    loader::WorkerThreadFeatureLoaderPtr loader;
    bool compressShapes = false;
    bool editable = false;
    std::int32_t fileIndex = 0;
    geo::rtree::RectanglePtr queryRectangle;
    geo::DoubleGeometryPtr scratchGeometry;
    ShapePartPtr sharedPart;
    util::table::IOHashtablePtr partRegistry;
    util::buffer::ObjectBufferPtr loadedFeatures;

private:
    // One feature-data section body, the preamble read; appends its request.
    void readDataSection(std::vector<SMDLoadRequestPtr>& requests);
    void walkSections(std::vector<SMDLoadRequestPtr>& requests);
    std::int32_t typecodeCount() const;
};

}  // namespace com::kest::map::tarnel::feature::smd
