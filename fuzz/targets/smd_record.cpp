// Feature records of the toolkit's map file from outside bytes, decoded as the loaders decode
// them: the first byte picks the decoder's settings (shape compression, editable shapes, file
// version 0.2, a section of one type, a refinement part instead of a main record), the second
// the entry rectangle; the rest is the record. Every decode must stay inside the record's bytes
// and end with a shape whose geometry can be read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/InputFile.h"
#include "support/DataBufferBytes.h"
#include "support/SmdWriter.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/lang/Throwable.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/smd/SMDLoader.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/rtree/Rectangle.h"
#include "toolkit/util/io/FileDataReader.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace tarnel = com::kest::map::tarnel;
using tarnel::feature::smd::SMDLoader;
using tarnel::feature::smd::SMDLoaderPtr;
using velmo::test::SmdWriter;

// A loader over a header of the given version: two type codes, two property names.
SMDLoaderPtr loaderOf(const char* version) {
    SmdWriter w;
    SmdWriter::Header h;
    h.entries = {{"version", SmdWriter::versionValue(version), {}},
                 {"precision", SmdWriter::precisionValue(0.25), {}},
                 {"typecodes", SmdWriter::stringsValue({"a", "b"}), {}},
                 {"propertyNames", SmdWriter::stringsValue({"name", "ref"}), {}}};
    w.header(h);
    const std::string& path = velmo::fuzz::inputPath("header.smd");
    w.writeTo(path);
    const lang::StringPtr name = lang::String::fromUTF8(path.c_str());
    return SMDLoaderPtr(new SMDLoader(name, tarnel::util::io::DataReaderPtr(new tarnel::util::io::FileDataReader(
                                                tolv::base::java::io::FilePtr(new tolv::base::java::io::File(name))))));
}

constexpr std::int32_t kRectangles[][4] = {
    {5, 5, 5, 5}, {0, 0, 100, 100}, {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647}, {1000000000, 0, 1100000000, 10}};

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    static const SMDLoaderPtr current = loaderOf("0.3");
    static const SMDLoaderPtr old = loaderOf("0.2");
    if (size < 2) return 0;
    const std::uint8_t options = data[0];
    const SMDLoaderPtr loader = (options & 4) != 0 ? old : current;
    loader->setCompressShapes((options & 1) != 0);
    loader->setEditable((options & 2) != 0);
    const tarnel::feature::smd::SMDLoadRequestPtr request(
        new tarnel::feature::smd::SMDLoadRequest(tarnel::geo::rtree::reader::SpatialIndexDataBufferReaderPtr(), 0, 0));
    if ((options & 8) != 0) request->singleTypeIndex = 1;
    const std::int32_t* r = kRectangles[data[1] % 4];
    const tarnel::geo::rtree::RectanglePtr rectangle(new tarnel::geo::rtree::Rectangle());
    rectangle->x1 = r[0];
    rectangle->y1 = r[1];
    rectangle->x2 = r[2];
    rectangle->y2 = r[3];
    const auto buf = velmo::test::bufferOf(std::vector<std::uint8_t>(data + 2, data + size));
    const tarnel::geo::DoubleGeometryPtr g(new tarnel::geo::DoubleGeometry());
    try {
        if ((options & 16) != 0) {
            const tarnel::feature::smd::ShapePartPtr part(new tarnel::feature::smd::ShapePart());
            loader->readShapePart(buf, rectangle, part, (options & 32) != 0);
            part->getGeometry(g);
        } else {
            const tarnel::feature::FeaturePtr f = loader->readFeature(request, rectangle, buf);
            f->shape->getGeometry(g);
        }
    } catch (const lang::ThrowablePtr&) {
    }
    if (buf->position < 0 || buf->position > buf->size) {
        std::fprintf(stderr, "read past the record\n");
        std::abort();
    }
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    const SmdWriter::Box box{0, 0, 100, 100};
    SmdWriter::MainRecord line;
    line.typeIndex = 1;
    line.list.points = {{10, 10, 2}, {20, 30, 5}, {40, 20, 5}};
    line.properties = {{0, "Main Street", {}}, {1, "A7", {}}};
    for (const std::uint8_t options : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{2}}) {
        std::vector<std::uint8_t> in = {options, 1};
        const SmdWriter::Bytes r = SmdWriter::mainRecord03(line, box);
        in.insert(in.end(), r.begin(), r.end());
        seeds.add(in);
    }
    std::vector<std::uint8_t> old = {4, 1};
    const SmdWriter::Bytes r02 = SmdWriter::mainRecord02(line, box);
    old.insert(old.end(), r02.begin(), r02.end());
    seeds.add(old);
    SmdWriter::ShapePartData part;
    part.partId = 7;
    part.list.points = {{1, 1, 3}, {9, 1, 5}, {9, 9, 5}, {1, 1, 5}};
    part.pointIds = {0, 2, 4, 6};
    std::vector<std::uint8_t> in = {16, 1};
    const SmdWriter::Bytes p = SmdWriter::shapePartRecord(part, box);
    in.insert(in.end(), p.begin(), p.end());
    seeds.add(in);
}
