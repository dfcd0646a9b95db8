#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SmdFiles.h"
#include "support/DataBufferBytes.h"
#include "tolv/base/java/io/IOException.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Integer.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/geo/BoundingBox.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/rtree/Rectangle.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace jio = ::tolv::base::java::io;
namespace feature = ::com::kest::map::tarnel::feature;
namespace geo = ::com::kest::map::tarnel::geo;
using feature::smd::SMDLoadRequest;
using feature::smd::SMDLoadRequestPtr;
using feature::smd::SMDLoaderPtr;
using feature::smd::ShapePart;
using feature::smd::ShapePartPtr;
using velmo::test::bufferOf;
using velmo::test::SmdWriter;
using velmo::test::smd::entry;
using velmo::test::smd::SmdFiles;
using Bytes = SmdWriter::Bytes;
using Box = SmdWriter::Box;
using Point = SmdWriter::RecordPoint;

constexpr std::uint8_t kLine = 2, kArea = 3, kContinue = 5;

struct Decoded {
    double x;
    double y;
    int kind;
};

std::string text(const lang::StringPtr& s) { return s.isNull() ? "<null>" : s->toUTF8(); }

std::string className(const geo::shape::ShapePtr& s) { return text(s.objectPtr()->getClass()->getName()); }

std::vector<Decoded> pointsOf(const geo::DoubleGeometryPtr& g) {
    std::vector<Decoded> out;
    for (std::int32_t i = 0; i < g->size; ++i) out.push_back({g->x->data[i], g->y->data[i], g->kinds->data[i]});
    return out;
}

std::vector<Decoded> pointsOf(const geo::shape::ShapePtr& s) {
    const geo::DoubleGeometryPtr g(new geo::DoubleGeometry());
    s->getGeometry(g);
    return pointsOf(g);
}

// The points as the writer stored them, in map units.
std::vector<Decoded> expected(const std::vector<Point>& points, double precision) {
    std::vector<Decoded> out;
    for (const Point& p : points) out.push_back({p.x * precision, p.y * precision, p.kind});
    return out;
}

void expectPoints(const std::vector<Decoded>& got, const std::vector<Decoded>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].x, want[i].x) << i;
        EXPECT_DOUBLE_EQ(got[i].y, want[i].y) << i;
        EXPECT_EQ(got[i].kind, want[i].kind) << i;
    }
}

geo::rtree::RectanglePtr rectangleOf(const Box& b) {
    const geo::rtree::RectanglePtr r(new geo::rtree::Rectangle());
    r->x1 = b.x1;
    r->y1 = b.y1;
    r->x2 = b.x2;
    r->y2 = b.y2;
    return r;
}

SMDLoadRequestPtr requestFor(std::int32_t singleTypeIndex) {
    const SMDLoadRequestPtr r(new SMDLoadRequest(geo::rtree::reader::SpatialIndexDataBufferReaderPtr(), 0, 0));
    r->singleTypeIndex = singleTypeIndex;
    return r;
}

// Type codes a and b, property names name and ref.
class RecordDecodingTest : public ::testing::Test {
protected:
    SMDLoaderPtr loaderAt(double precision, const char* version = "0.3") {
        SmdWriter::Header h;
        h.entries = {entry("version", SmdWriter::versionValue(version)), entry("precision", SmdWriter::precisionValue(precision)),
                     entry("typecodes", SmdWriter::stringsValue({"a", "b"})),
                     entry("propertyNames", SmdWriter::stringsValue({"name", "ref"}))};
        SmdWriter w;
        w.header(h);
        return files_.open(w);
    }

    SmdFiles files_;
};

TEST(SmdWriterRecordTest, RecordsMatchHandAssembledBytes) {
    // Entry box at (100, 200); points (104, 200) kind 2, (102, 203) and (103, 203) kind 5:
    // flags 0, type 1, count 3, [02] dx 4 -> 08, dy 0 -> 00, [85 02] dx -2 -> 03, dy 3 -> 06,
    // dx 1 -> 02, dy 0 -> 00; one property: index 0, length 2, "ab".
    SmdWriter::MainRecord r;
    r.typeIndex = 1;
    r.list.points = {{104, 200, kLine}, {102, 203, kContinue}, {103, 203, kContinue}};
    r.properties = {{0, "ab", {}}};
    EXPECT_EQ(SmdWriter::mainRecord03(r, {100, 200, 110, 210}),
              (Bytes{0x00, 0x01, 0x03, 0x02, 0x08, 0x00, 0x85, 0x02, 0x03, 0x06, 0x02, 0x00, 0x01, 0x00, 0x02, 0x61, 0x62}));
    // Part 300 (varint 82 2C), two points (101, 201) id 5 and (101, 202) id 7: steps 5 and 2.
    SmdWriter::ShapePartData p;
    p.partId = 300;
    p.list.points = {{101, 201, kLine}, {101, 202, kContinue}};
    p.pointIds = {5, 7};
    EXPECT_EQ(SmdWriter::shapePartRecord(p, {100, 200, 110, 210}),
              (Bytes{0x82, 0x2C, 0x02, 0x02, 0x02, 0x02, 0x05, 0x05, 0x00, 0x02, 0x02}));
}

TEST_F(RecordDecodingTest, PointListsDecodeKindRunsAndRunningSums) {
    const SMDLoaderPtr l = loaderAt(0.5);
    struct Case {
        const char* name;
        std::vector<Point> points;
        std::optional<std::vector<Bytes>> kindBytes;
    };
    const Box box{100, 200, 120, 220};
    const std::vector<Case> cases = {
        // 100 + 4 = 104 and 104 - 2 = 102, times 0.5.
        {"deltas", {{104, 200, kLine}, {102, 201, kContinue}}, {}},
        {"no points", {}, {}},
        {"run of four, then one",
         {{101, 201, kArea}, {102, 202, kArea}, {103, 203, kArea}, {104, 204, kArea}, {105, 205, kContinue}},
         std::vector<Bytes>{{0x83, 0x04}, {}, {}, {}, {0x05}}},
        // A run far longer than the list: its kind holds to the end.
        {"huge run", {{101, 201, kLine}, {102, 202, kLine}}, std::vector<Bytes>{{0x82, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmdWriter::PointList list{c.points, c.kindBytes, {}};
        SmdWriter::MainRecord r;
        r.list = list;
        Bytes bytes = SmdWriter::mainRecord03(r, box);
        // Behind the flags byte: the point list, then an empty property list.
        bytes.erase(bytes.begin());
        const auto buf = bufferOf(bytes);
        const geo::DoubleGeometryPtr g(new geo::DoubleGeometry());
        l->readGeometry(buf, box.x1, box.y1, g, true);
        EXPECT_EQ(buf->position, buf->size - 1);
        expectPoints(pointsOf(g), expected(c.points, 0.5));
        if (c.name == std::string("deltas")) {
            EXPECT_DOUBLE_EQ(g->x->data[0], 52.0);
            EXPECT_DOUBLE_EQ(g->x->data[1], 51.0);
        }
        // The same list appended to an editable geometry.
        buf->position = 0;
        const geo::DoubleRefGeometryPtr ref(new geo::DoubleRefGeometry());
        l->readRefGeometry(buf, box.x1, box.y1, ref);
        EXPECT_EQ(ref->size, static_cast<std::int32_t>(c.points.size()));
        EXPECT_EQ(buf->position, buf->size - 1);
    }
}

TEST_F(RecordDecodingTest, ShapeClassFollowsTheLoaderFlags) {
    const Box box{10, 20, 30, 40};
    const std::vector<Point> points = {{12, 22, kLine}, {14, 25, kContinue}, {16, 21, kContinue}};
    struct Case {
        bool compress;
        bool editable;
        const char* shapeClass;
    };
    const std::vector<Case> cases = {
        {false, false, "com.kest.map.tarnel.geo.shape.DoubleGeometryShape"},
        {false, true, "com.kest.map.tarnel.geo.shape.DoubleRefGeometryShape"},
        {true, false, "com.kest.map.tarnel.geo.shape.CompressedShape"},
        {true, true, "com.kest.map.tarnel.geo.shape.CompressedShape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shapeClass);
        const SMDLoaderPtr l = loaderAt(0.25);
        l->setCompressShapes(c.compress);
        l->setEditable(c.editable);
        SmdWriter::MainRecord r;
        r.list.points = points;
        Bytes bytes = SmdWriter::mainRecord03(r, box);
        bytes.erase(bytes.begin());
        const auto buf = bufferOf(bytes);
        const geo::shape::ShapePtr s = l->readShape(buf, rectangleOf(box));
        EXPECT_EQ(className(s), c.shapeClass);
        expectPoints(pointsOf(s), expected(points, 0.25));
        if (!c.compress && !c.editable) {
            // The entry rectangle, though the points lie inside it.
            const geo::BoundingBoxPtr b(new geo::BoundingBox());
            s->getBoundingBox(b);
            EXPECT_DOUBLE_EQ(b->x, 2.5);
            EXPECT_DOUBLE_EQ(b->y, 5.0);
            EXPECT_DOUBLE_EQ(b->width, 5.0);
            EXPECT_DOUBLE_EQ(b->height, 5.0);
        }
    }
}

TEST_F(RecordDecodingTest, CoordinatesTheCompressedFormRefusesKeepAPlainShape) {
    // Longitude 170 at precision 1e-7 is 1.7e9 units, beyond the compressed form's 2^30.
    const SMDLoaderPtr l = loaderAt(1e-7);
    l->setCompressShapes(true);
    const Box box{1700000000, 500000000, 1700000010, 500000010};
    const std::vector<Point> points = {{1700000000, 500000000, kLine}, {1700000010, 500000010, kContinue}};
    SmdWriter::MainRecord r;
    r.list.points = points;
    Bytes bytes = SmdWriter::mainRecord03(r, box);
    bytes.erase(bytes.begin());
    const geo::shape::ShapePtr s = l->readShape(bufferOf(bytes), rectangleOf(box));
    EXPECT_EQ(className(s), "com.kest.map.tarnel.geo.shape.DoubleGeometryShape");
    expectPoints(pointsOf(s), expected(points, 1e-7));
    const geo::BoundingBoxPtr b(new geo::BoundingBox());
    s->getBoundingBox(b);
    EXPECT_DOUBLE_EQ(b->x, 1700000000 * 1e-7);
    EXPECT_DOUBLE_EQ(b->width, 10 * 1e-7);
}

TEST_F(RecordDecodingTest, ReadFeatureDecodesWholeRecords) {
    const Box line{100, 200, 140, 240};
    const Box point{60, 70, 60, 70};
    SmdWriter::MainRecord lineRecord;
    lineRecord.typeIndex = 1;
    lineRecord.list.points = {{104, 200, kLine}, {102, 201, kContinue}};
    lineRecord.properties = {{1, "A7", {}}, {0, "Main Street", {}}};
    // A point entry reads no shape bytes, even with flags bit 0 set.
    SmdWriter::MainRecord pointRecord;
    pointRecord.flags = 1;
    pointRecord.typeIndex = 0;
    pointRecord.properties = {{0, "Well", {}}};
    SmdWriter::MainRecord partRecord;
    partRecord.flags = 1;
    partRecord.part.partId = 9;
    partRecord.part.list.points = {{110, 210, kArea}, {120, 210, kContinue}, {120, 220, kContinue}};
    partRecord.part.pointIds = {0, 4, 8};
    struct Case {
        const char* name;
        const char* version;
        std::int32_t singleType;  // of the section; -1: the record names it
        Bytes bytes;
        Box box;
        std::string type;
        std::string shapeClass;
        std::vector<Decoded> points;
        std::vector<std::pair<std::string, std::string>> properties;
    };
    const std::vector<Case> cases = {
        {"line of a section of two types", "0.3", -1, SmdWriter::mainRecord03(lineRecord, line), line, "b",
         "com.kest.map.tarnel.geo.shape.DoubleGeometryShape", expected(lineRecord.list.points, 0.5),
         {{"ref", "A7"}, {"name", "Main Street"}}},
        {"point with flags bit 0", "0.3", -1, SmdWriter::mainRecord03(pointRecord, point), point, "a",
         "com.kest.map.tarnel.geo.shape.DoublePointShape", {{30.0, 35.0, 1}}, {{"name", "Well"}}},
        // With one type in the section no type index is written or read.
        {"shape part of a single-type section", "0.3", 1, SmdWriter::mainRecord03(partRecord, line), line, "b",
         "com.kest.map.tarnel.feature.smd.ShapePart", expected(partRecord.part.list.points, 0.5), {}},
        {"version 0.2 line", "0.2", -1, SmdWriter::mainRecord02(lineRecord, line), line, "b",
         "com.kest.map.tarnel.geo.shape.DoubleGeometryShape", expected(lineRecord.list.points, 0.5),
         {{"ref", "A7"}, {"name", "Main Street"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SMDLoaderPtr l = loaderAt(0.5, c.version);
        // Nothing wanted: readFeature stores every property all the same.
        const auto buf = bufferOf(c.bytes);
        const feature::FeaturePtr f = l->readFeature(requestFor(c.singleType), rectangleOf(c.box), buf);
        EXPECT_EQ(buf->position, buf->size);
        EXPECT_EQ(f->id, -1);
        EXPECT_EQ(f->flags, 0);
        EXPECT_EQ(text(f->type), c.type);
        EXPECT_EQ(className(f->shape), c.shapeClass);
        const std::vector<Decoded> got = pointsOf(f->shape);
        if (c.shapeClass == "com.kest.map.tarnel.geo.shape.DoublePointShape") {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_DOUBLE_EQ(got[0].x, 30.0);
            EXPECT_DOUBLE_EQ(got[0].y, 35.0);
        } else {
            expectPoints(got, c.points);
        }
        // The set counts two slots per property.
        ASSERT_EQ(f->properties->size(), 2 * static_cast<std::int32_t>(c.properties.size()));
        for (const auto& [key, value] : c.properties) {
            EXPECT_EQ(text(f->properties->getProperty(lang::String::fromUTF8(key.c_str()))->toString()), value);
        }
    }
}

TEST_F(RecordDecodingTest, ShapePartsCarryIdAndPointIds) {
    const SMDLoaderPtr l = loaderAt(2.0);
    const Box box{-10, -20, 10, 20};
    SmdWriter::ShapePartData p;
    p.partId = 0xFFFFFFF0u;  // the 32 bits of the varint
    p.list.points = {{-10, 0, kLine}, {0, 20, kContinue}, {10, -20, kContinue}};
    p.pointIds = {3, 3, 1000000};
    const auto buf = bufferOf(SmdWriter::shapePartRecord(p, box));
    const ShapePartPtr part(new ShapePart());
    l->readShapePart(buf, rectangleOf(box), part, true);
    EXPECT_EQ(buf->position, buf->size);
    EXPECT_EQ(part->partId, static_cast<std::int32_t>(0xFFFFFFF0u));
    expectPoints(pointsOf(part), expected(p.list.points, 2.0));
    ASSERT_EQ(part->size, 3);
    EXPECT_EQ(part->ids->data[0], 3);
    EXPECT_EQ(part->ids->data[1], 3);
    EXPECT_EQ(part->ids->data[2], 1000000);
    const geo::BoundingBoxPtr b(new geo::BoundingBox());
    part->getBoundingBox(b);
    EXPECT_DOUBLE_EQ(b->x, -20.0);
    EXPECT_DOUBLE_EQ(b->y, -40.0);
    EXPECT_DOUBLE_EQ(b->width, 40.0);
    EXPECT_DOUBLE_EQ(b->height, 80.0);
}

TEST_F(RecordDecodingTest, UnwantedPropertiesAreSkipped) {
    const SMDLoaderPtr l = loaderAt(1.0);
    (*l->propertyInfos)[0]->wanted = true;
    SmdWriter::MainRecord r;
    r.properties = {{1, "skipped text", {}}, {0, "kept", {}}, {1, "again", {}}};
    Bytes bytes = SmdWriter::mainRecord03(r, {5, 5, 5, 5});
    bytes.erase(bytes.begin());
    const auto buf = bufferOf(bytes);
    const feature::props::ArrayPropertySetPtr set = l->readProperties(buf);
    EXPECT_EQ(buf->position, buf->size);
    ASSERT_EQ(set->size(), 2);  // two slots per property
    EXPECT_EQ(text(set->getProperty(lang::String::fromUTF8("name"))->toString()), "kept");
    EXPECT_TRUE(set->getProperty(lang::String::fromUTF8("ref")).isNull());
}

TEST_F(RecordDecodingTest, MalformedRecordsThrowInsteadOfReadingPastThem) {
    const Box box{0, 0, 50, 50};
    auto base = [] {
        SmdWriter::MainRecord r;
        r.typeIndex = 0;
        r.list.points = {{1, 1, kLine}, {2, 2, kContinue}};
        r.properties = {{0, "x", {}}};
        return r;
    };
    struct Case {
        const char* name;
        SmdWriter::MainRecord record;
        std::string message;
    };
    std::vector<Case> cases;
    {
        SmdWriter::MainRecord r = base();
        r.list.declaredCount = 1000000;
        cases.push_back({"point count beyond the bytes", r, "malformed smd file: point count 1000000"});
    }
    {
        SmdWriter::MainRecord r = base();
        r.list.declaredCount = 0xFFFFFFFFu;
        cases.push_back({"point count past the int range", r, "malformed smd file: point count 4294967295"});
    }
    {
        SmdWriter::MainRecord r = base();
        r.typeIndex = 2;
        cases.push_back({"type index at the table's size", r, "malformed smd file: type index 2"});
    }
    {
        SmdWriter::MainRecord r = base();
        r.properties = {{2, "x", {}}};
        cases.push_back({"property index at the table's size", r, "malformed smd file: property index 2"});
    }
    {
        SmdWriter::MainRecord r = base();
        r.properties = {{0, "x", 40}};
        cases.push_back({"string past the record", r, "unexpected EOF"});
    }
    {
        SmdWriter::MainRecord r = base();
        r.propertyCount = 3;
        cases.push_back({"more properties than bytes", r, "unexpected EOF"});
    }
    {
        SmdWriter::MainRecord r = base();
        r.flags = 1;
        r.part.list.points = {{1, 1, kLine}};
        r.part.list.declaredCount = 50;
        cases.push_back({"shape part count beyond the bytes", r, "malformed smd file: point count 50"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SMDLoaderPtr l = loaderAt(1.0);
        std::string got = "<no exception>";
        try {
            l->readFeature(requestFor(-1), rectangleOf(box), bufferOf(SmdWriter::mainRecord03(c.record, box)));
        } catch (const jio::IOExceptionPtr& e) {
            got = text(e->getMessage());
        }
        EXPECT_EQ(got, c.message);
    }
}

}  // namespace

namespace {

TEST_F(RecordDecodingTest, QueryRectanglesTruncateAndSaturate) {
    const SMDLoaderPtr l = loaderAt(0.5);
    const double big = lang::Double::MAX_VALUE;
    const std::int32_t lo = lang::Integer::MIN_VALUE, hi = lang::Integer::MAX_VALUE;
    struct Case {
        double x, y, w, h;
        std::vector<std::int32_t> want;
    };
    // Divided by 0.5 by hand, then truncated toward zero or held at the int limits.
    const std::vector<Case> cases = {
        {1.0, 2.0, 3.0, 4.0, {2, 4, 8, 12}},
        {-1.3, 0.26, 1.0, 0.5, {-2, 0, 0, 1}},          // -2.6, 0.52, -0.6, 1.52
        {-big, -big, big, big, {lo, lo, 0, 0}},
        {0.0, 0.0, big, big, {0, 0, hi, hi}},            // the default selectors' box
    };
    for (const Case& c : cases) {
        const geo::BoundingRegionPtr region(new geo::BoundingRegion());
        region->add(c.x, c.y, c.w, c.h);
        const lang::IntArrayPtr r = l->toQueryRectangles(region);
        ASSERT_EQ(r->length, 4);
        for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(r->data[i], c.want[static_cast<std::size_t>(i)]) << c.x << " " << i;
    }
    // One group of four per box.
    const geo::BoundingRegionPtr two(new geo::BoundingRegion());
    two->add(0.0, 0.0, 1.0, 1.0);
    two->add(10.0, 10.0, 1.0, 1.0);
    const lang::IntArrayPtr r = l->toQueryRectangles(two);
    ASSERT_EQ(r->length, 8);
    EXPECT_EQ(r->data[4], 20);
    EXPECT_EQ(r->data[7], 22);
}

TEST_F(RecordDecodingTest, PartRegistryHoldsFeaturesOfShapeParts) {
    const SMDLoaderPtr l = loaderAt(1.0);
    const feature::FeaturePtr withPart(new feature::Feature());
    const ShapePartPtr part(new ShapePart());
    part->partId = -7;  // every int key is storable
    withPart->shape = part;
    const feature::FeaturePtr plain(new feature::Feature());
    plain->shape = geo::shape::ShapePtr(new geo::shape::DoubleGeometryShape());
    const feature::FeaturePtr none(new feature::Feature());
    l->registerParts(withPart);
    l->registerParts(plain);
    l->registerParts(none);
    EXPECT_EQ(l->partRegistry->size(), 1);
    EXPECT_TRUE(l->partRegistry->get(-7) == lang::ObjectPtr(withPart));
    l->clearPartRegistry();
    EXPECT_EQ(l->partRegistry->size(), 0);
    l->registerParts(withPart);
    l->reset();
    EXPECT_EQ(l->partRegistry->size(), 0);
    // A new collection starts a new registry.
    l->registerParts(withPart);
    l->setCollection(feature::FeatureCollectionPtr());
    EXPECT_EQ(l->partRegistry->size(), 0);
}

TEST_F(RecordDecodingTest, ResetRequestsClearsEveryRequestAndFlag) {
    SmdWriter w;
    SmdWriter::Header h = velmo::test::smd::usualHeader({"a", "b"});
    h.entries.back() = entry("propertyNames", SmdWriter::stringsValue({"name"}));
    w.header(h);
    SmdWriter::DataSection s;
    s.typeIndexes = {0, 1};
    w.dataSection(s);
    const SMDLoaderPtr l = files_.open(w);
    l->readSections();
    ASSERT_EQ(l->loadRequests->length, 1);
    const SMDLoadRequestPtr r = (*l->loadRequests)[0];
    r->active = true;
    r->region->add(1.0, 1.0, 2.0, 2.0);
    r->minWidth = 3;
    r->minHeight = 4;
    r->maxPrecision = 5.0;
    r->ids = lang::LongArrayPtr(new lang::LongArray(1));
    (*l->typecodeInfos)[1]->wanted = true;
    (*l->propertyInfos)[0]->wanted = true;
    l->resetRequests();
    EXPECT_FALSE(r->active);
    EXPECT_EQ(r->region->getSize(), 0);
    EXPECT_EQ(r->minWidth, lang::Integer::MAX_VALUE);
    EXPECT_EQ(r->minHeight, lang::Integer::MAX_VALUE);
    EXPECT_EQ(r->maxPrecision, 0.0);
    EXPECT_TRUE(r->ids.isNull());
    EXPECT_FALSE((*l->typecodeInfos)[1]->wanted);
    EXPECT_FALSE((*l->propertyInfos)[0]->wanted);
}

}  // namespace
