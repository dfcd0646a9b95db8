// The toolkit's map file from outside bytes: opened (magic, header entries, version), its
// sections read twice (the second read must not retry), the type codes listed, and name queries
// walked over the name index. Every walk must end within as many answers as the input has bytes:
// each answer is one tree node of two bytes at least.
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
#include "toolkit/feature/names/Name.h"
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
}
