#pragma once
// One open SMD map file: the magic, the header (version, precision, bounds, the type-code and
// property-name tables) and, read once on first use, its sections: one load request per
// feature-data section and the name index; record decoding, spatial loading and the
// nearest-first and name queries.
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
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/DatabaseReferences.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/feature/loader/WorkerThreadFeatureLoader.h"
#include "toolkit/feature/names/NameEnumeration.h"
#include "toolkit/feature/names/NameQuery.h"
#include "toolkit/feature/vicinity/VicinityFeatureEnumeration.h"
#include "toolkit/feature/vicinity/VicinityMeasure.h"
#include "toolkit/feature/smd/PropertyInfo.h"
#include "toolkit/feature/smd/SMDLoadRequest.h"
#include "toolkit/feature/smd/SMDNameIndex.h"
#include "toolkit/feature/smd/ShapePart.h"
#include "toolkit/feature/smd/TypecodeInfo.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoubleRefGeometry.h"
#include "toolkit/geo/shape/DoubleGeometryShape.h"
#include "toolkit/geo/shape/Shape.h"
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
    // Feature ids are fileIndex * kFileIdStep + the record's offset.
    static constexpr std::int64_t kFileIdStep = 4294967295LL;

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

    // Every section request back to its empty state; no type or property wanted.
    virtual void resetRequests();
    // Folds one request into the section of its type; a request without type as one per type
    // code. Nothing for a request without region, one missing the file, a type no section lists,
    // or ids (feature ids of this file) none of which lies in the section's records.
    virtual void prepareRequest(const loader::FeatureLoadRequestPtr& request, const java::lang::LongArrayPtr& ids);
    // Drops the nodes the last load did not touch.
    virtual void flushNodeCache();
    // Searches and decodes one section into loadedFeatures, merges the refinement parts and hands
    // the features to the collection. A record that does not decode is logged and skipped; one
    // that cannot be read throws. Returns at once, keeping what it decoded, when the loader aborts.
    virtual void loadSection(const SMDLoadRequestPtr& s);
    // Everything of the block this file holds, section by section in file order.
    virtual void load(const loader::FeatureLoadBlockPtr& block);
    // Four ints per box in file units (x1, y1, x2, y2), truncated toward zero and held to the int
    // range, so a box reaching Double::MAX_VALUE covers the whole file.
    virtual java::lang::IntArrayPtr toQueryRectangles(const geo::BoundingRegionPtr& region);

    // Record decoding. Each reads buffer at its position and leaves it behind what it read; the
    // rectangle is the r-tree entry's, in file units. Counts and table indexes are checked before
    // they size or index anything: a record that breaks them throws IOException
    // "malformed smd file: ...", a short one "unexpected EOF".
    //
    // A complete main record as a new feature: no id, no changeable flag, every property, a shape
    // part not registered.
    virtual FeaturePtr readFeature(const SMDLoadRequestPtr& request, const geo::rtree::RectanglePtr& rectangle,
                                   const util::DataBufferPtr& buf);
    // The wanted properties of a property list; the others are skipped.
    virtual props::ArrayPropertySetPtr readProperties(const util::DataBufferPtr& buf);
    // A point list as a compressed, editable or plain shape, by the loader's flags; a plain
    // shape's box is the rectangle.
    virtual geo::shape::ShapePtr readShape(const util::DataBufferPtr& buf, const geo::rtree::RectanglePtr& rectangle);
    virtual void readGeometry(const util::DataBufferPtr& buf, std::int32_t x0, std::int32_t y0,
                              const geo::DoubleGeometryPtr& geometry, bool exactSize);
    virtual void readRefGeometry(const util::DataBufferPtr& buf, std::int32_t x0, std::int32_t y0,
                                 const geo::DoubleRefGeometryPtr& geometry);
    // Part id, points, kinds and point ids; the part's box is the rectangle.
    virtual void readShapePart(const util::DataBufferPtr& buf, const geo::rtree::RectanglePtr& rectangle,
                               const ShapePartPtr& part, bool exactSize);

    // Nearest first, features of types[0] only; the shared empty answer for no types or a type no
    // section lists. With a loader set, every step takes its loading lock.
    virtual vicinity::VicinityFeatureEnumerationPtr getVicinityFeatures(const java::lang::StringArrayPtr& types,
                                                                        const vicinity::VicinityMeasurePtr& measure);
    // The name index's answer, or the shared empty one; with a loader set, stepped under its lock.
    virtual names::NameEnumerationPtr getNames(const names::NameQueryPtr& query);

    virtual void clearPartRegistry();
    // Registers the feature under its part id when its shape is a shape part.
    virtual void registerParts(const FeaturePtr& f);
    // Node cache and part registry released.
    virtual void reset();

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
    // The type code of a record's type index, checked against the table.
    java::lang::StringPtr typecodeAt(std::int32_t index) const;
    // A main record as a feature of a spatial load: id, changeable flag, wanted properties, its
    // shape part registered; null for a type no request wants.
    FeaturePtr decodeRecord(const SMDLoadRequestPtr& s, std::int64_t id, bool changeable);
    // The main record's flags and type index, and its shape by the entry rectangle.
    std::int32_t readTypeIndex(const SMDLoadRequestPtr& s, const util::DataBufferPtr& buf, std::int32_t& flags);
    // A shape part made here is also left in part, for the caller to register.
    geo::shape::ShapePtr readRecordShape(std::int32_t flags, const geo::rtree::RectanglePtr& rectangle,
                                         const util::DataBufferPtr& buf, ShapePartPtr& part);
    std::int64_t idBase() const { return fileIndex * kFileIdStep; }
    // The block's feature ids as file offsets of this file.
    java::lang::LongArrayPtr offsetsOf(const java::lang::LongArrayPtr& ids) const;
    // The refinement pass of a section over the window; merges into registered parts.
    void refine(const SMDLoadRequestPtr& s, const java::lang::IntArrayPtr& rectangles);
    // The properties of a list; with all, unwanted ones too.
    props::ArrayPropertySetPtr readPropertyList(const util::DataBufferPtr& buf, bool all);
    // Stores the rectangle, in map units, as the shape's box.
    void setEntryBox(const geo::shape::DoubleGeometryShapePtr& shape, const geo::rtree::RectanglePtr& rectangle) const;
};

}  // namespace com::kest::map::tarnel::feature::smd
