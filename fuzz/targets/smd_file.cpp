// The toolkit's map file from outside bytes: opened (magic, header entries, version), its
// sections read twice (the second read must not retry), the type codes listed, name queries
// walked over the name index, a spatial load of everything (typeless and by each type, with and
// without object ids) and a nearest-first walk of every type. Every walk must end within as many
// answers as the input has bytes: each answer is one tree node or record of two bytes at least.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/InputFile.h"
#include "support/SmdWriter.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/lang/Throwable.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/loader/FeatureLoadBlock.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/feature/names/Name.h"
#include "toolkit/feature/vicinity/VicinityFeatureEnumeration.h"
#include "toolkit/feature/vicinity/WGS84VicinityMeasure.h"
#include "toolkit/geo/BoundingRegion.h"
#include "toolkit/util/holder/DoubleHolder.h"
#include "toolkit/feature/names/NameQuery.h"
#include "toolkit/feature/smd/SMDLoader.h"
#include "toolkit/feature/smd/SMDNameIndex.h"
#include "toolkit/util/io/FileDataReader.h"

namespace {

namespace lang = tolv::base::java::lang;
namespace tarnel = com::kest::map::tarnel;
using tarnel::feature::smd::SMDLoader;
using tarnel::feature::smd::SMDLoaderPtr;

void queries(const SMDLoaderPtr& loader, std::size_t size) {
    if (loader->nameIndex.isNull()) return;
    for (const char* text : {"", "a", "ber", "Köln"}) {
        const tarnel::feature::names::NameQueryPtr q(
            new tarnel::feature::names::NameQuery(lang::StringPtr(), lang::String::fromUTF8(text)));
        const auto e = loader->nameIndex->findNames(q);
        const tarnel::feature::names::NamePtr out(new tarnel::feature::names::Name());
        std::size_t n = 0;
        while (e->next(out)) {
            if (out->fidCount < 0 || (out->fidCount > 0 && out->fids->length < out->fidCount)) {
                std::fprintf(stderr, "ids outside their array\n");
                std::abort();
            }
            if (++n > size) {
                std::fprintf(stderr, "name walk does not end\n");
                std::abort();
            }
        }
    }
}

tarnel::feature::loader::FeatureLoadBlockPtr everything(const lang::StringArrayPtr& types) {
    namespace loader = tarnel::feature::loader;
    const std::int32_t n = types.isNull() ? 1 : types->length + 1;
    const loader::FeatureLoadBlock::RequestsPtr rs(new loader::FeatureLoadBlock::Requests(n));
    const double m = lang::Double::MAX_VALUE;
    for (std::int32_t i = 0; i < n; ++i) {
        const loader::FeatureLoadRequestPtr r(new loader::FeatureLoadRequest());
        if (i > 0) r->type = (*types)[i - 1];
        r->boundingbox = tarnel::geo::BoundingRegionPtr(new tarnel::geo::BoundingRegion(-m / 2, -m / 2, m, m));
        (*rs)[i] = r;
    }
    return loader::FeatureLoadBlockPtr(new loader::FeatureLoadBlock(rs));
}

void loads(const SMDLoaderPtr& loader, std::size_t size) {
    const lang::StringArrayPtr types = loader->getTypecodes();
    const tarnel::feature::FeatureCollectionPtr c(new tarnel::feature::FeatureCollection(lang::String::fromUTF8("fuzz")));
    loader->setCollection(c);
    for (const bool compressed : {false, true}) {
        loader->setCompressShapes(compressed);
        const auto block = everything(types);
        try {
            loader->load(block);
        } catch (const lang::ThrowablePtr&) {
        }
        if (static_cast<std::size_t>(c->getFeatureCount()) > size) {
            std::fprintf(stderr, "more features than bytes\n");
            std::abort();
        }
        block->objectIds = lang::LongArrayPtr(new lang::LongArray(2));
        block->objectIds->data[0] = 20;
        block->objectIds->data[1] = static_cast<std::int64_t>(size / 2);
        c->clear();
        try {
            loader->load(block);
        } catch (const lang::ThrowablePtr&) {
        }
    }
    const tarnel::util::holder::DoubleHolderPtr d(new tarnel::util::holder::DoubleHolder());
    for (std::int32_t t = 0; t < types->length; ++t) {
        const lang::StringArrayPtr one(new lang::StringArray(1));
        (*one)[0] = (*types)[t];
        try {
            const auto near = loader->getVicinityFeatures(
                one, tarnel::feature::vicinity::VicinityMeasurePtr(
                         lang::ObjectPtr(new tarnel::feature::vicinity::WGS84VicinityMeasure(0.5, 0.5))));
            std::size_t n = 0;
            while (!near->nextFeature(d).isNull()) {
                if (++n > size) {
                    std::fprintf(stderr, "nearest-first walk does not end\n");
                    std::abort();
                }
            }
        } catch (const lang::ThrowablePtr&) {
        }
    }
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const std::string& path = velmo::fuzz::inputPath("input.smd");
    velmo::fuzz::writeInput(path, data, size);
    const lang::StringPtr name = lang::String::fromUTF8(path.c_str());
    SMDLoaderPtr loader;
    try {
        loader = SMDLoaderPtr(new SMDLoader(
            name, tarnel::util::io::DataReaderPtr(new tarnel::util::io::FileDataReader(
                      tolv::base::java::io::FilePtr(new tolv::base::java::io::File(name))))));
    } catch (const lang::ThrowablePtr&) {
        return 0;
    }
    try {
        loader->readSections();
    } catch (const lang::ThrowablePtr&) {
        // Read once: afterwards nothing is left.
        loader->readSections();
        if (loader->loadRequests->length != 0 || !loader->nameIndex.isNull()) {
            std::fprintf(stderr, "a failed read left sections\n");
            std::abort();
        }
    }
    loader->getTypecodes();
    try {
        queries(loader, size);
    } catch (const lang::ThrowablePtr&) {
    }
    loads(loader, size);
    loader->close();
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    using velmo::test::SmdWriter;
    SmdWriter w;
    SmdWriter::Header h;
    h.entries = {{"version", SmdWriter::versionValue("0.3"), {}},
                 {"precision", SmdWriter::precisionValue(0.5), {}},
                 {"bounds", SmdWriter::boundsValue(10, -4, 6, 8), {}},
                 {"typecodes", SmdWriter::stringsValue({"a", "b"}), {}},
                 {"propertyNames", SmdWriter::stringsValue({"name"}), {}}};
    w.header(h);
    SmdWriter::DataSection s;
    s.typeIndexes = {0, 1};
    s.items = {{{0, 0, 1, 1}, {1, 2}, 0}, {{3, 3, 4, 4}, {3}, 0}};
    s.refinements = {{1.0, {{{0, 0, 1, 1}, {9}, 0}}, {}}};
    w.dataSection(s);
    w.section(5, {1, 2, 3});
    SmdWriter::NameNode root;
    root.children = {{"Ber", {-1, 5, 6}, {{"lin", {1}, {}, {}, {}, {}}}, {}, {}, {}},
                     {"Köln#NRW", {7, 9}, {}, {}, {}, {}}};
    w.nameIndexSection({{"/default", 2, root, {}}});
    seeds.add(w.bytes());
    SmdWriter old;
    h.entries[0] = {"version", SmdWriter::versionValue("0.2"), {}};
    old.header(h);
    SmdWriter::DataSection o;
    o.version03 = false;
    o.typeIndexes = {1};
    o.items = {{{0, 0, 2, 2}, {4}, 0}};
    old.dataSection(o);
    seeds.add(old.bytes());
    // A file of real records: lines, an area, a point and a refined shape part.
    SmdWriter::FeatureFile f;
    f.precision = 0.5;
    f.typecodes = {"a", "b", "c"};
    f.propertyNames = {"x", "y"};
    SmdWriter::ModelSection ab;
    ab.types = {"a", "b"};
    SmdWriter::ModelSection c;
    c.types = {"c"};
    SmdWriter::ShapePartData extra;
    extra.partId = 7;
    extra.list.points = {{305, 305, 5}};
    extra.pointIds = {2};
    c.refinements = {{1.0, {extra}}};
    f.sections = {ab, c};
    SmdWriter::ModelFeature line;
    line.type = "a";
    line.points = {{100, 100, 2}, {104, 99, 5}, {110, 104, 5}};
    line.properties = {{"x", "1"}, {"y", "2"}};
    SmdWriter::ModelFeature area;
    area.type = "b";
    area.points = {{200, 200, 3}, {210, 200, 5}, {210, 210, 5}, {200, 200, 5}};
    SmdWriter::ModelFeature point;
    point.type = "a";
    point.points = {{150, 150, 1}};
    SmdWriter::ModelFeature part;
    part.type = "c";
    part.points = {{300, 300, 2}, {310, 310, 5}};
    part.partId = 7;
    part.pointIds = {0, 4};
    f.features = {line, area, point, part};
    SmdWriter records;
    records.featureFile(f);
    seeds.add(records.bytes());
}
