#pragma once
// Map files for the container tests: written by SmdWriter into a temporary directory and opened
// as the loaders open them; the usual header and the failure text of opening or reading.
#include <string>
#include <vector>

#include "support/SmdWriter.h"
#include "support/TemporaryDirectory.h"
#include "tolv/base/java/io/File.h"
#include "tolv/base/java/lang/Throwable.h"
#include "toolkit/feature/smd/SMDLoader.h"
#include "toolkit/util/io/FileDataReader.h"

namespace velmo::test::smd {

namespace lang = ::tolv::base::java::lang;
namespace jio = ::tolv::base::java::io;
using ::com::kest::map::tarnel::feature::smd::SMDLoader;
using ::com::kest::map::tarnel::feature::smd::SMDLoaderPtr;
using Entry = SmdWriter::HeaderEntry;

inline Entry entry(const std::string& name, const SmdWriter::Bytes& value) { return {name, value, {}}; }

// version 0.3, precision 1, the type codes and no property names.
inline SmdWriter::Header usualHeader(const std::vector<std::string>& typecodes = {"a", "b", "c"}) {
    SmdWriter::Header h;
    h.entries = {entry("version", SmdWriter::versionValue("0.3")), entry("precision", SmdWriter::precisionValue(1.0)),
                 entry("typecodes", SmdWriter::stringsValue(typecodes)), entry("propertyNames", {})};
    return h;
}

class SmdFiles {
public:
    SMDLoaderPtr open(const SmdWriter& w) {
        const std::string path = dir_.file("map" + std::to_string(files_++) + ".smd");
        w.writeTo(path);
        const lang::StringPtr name = lang::String::fromUTF8(path.c_str());
        return SMDLoaderPtr(new SMDLoader(
            name, ::com::kest::map::tarnel::util::io::DataReaderPtr(
                      new ::com::kest::map::tarnel::util::io::FileDataReader(jio::FilePtr(new jio::File(name))))));
    }
    // "<ok>", or the class name and message of what opening and reading the sections threw.
    std::string failure(const SmdWriter& w) {
        try {
            const SMDLoaderPtr l = open(w);
            l->readSections();
        } catch (const lang::ThrowablePtr& t) {
            const lang::StringPtr m = t->getMessage();
            return m.isNull() ? "<no message>" : m->toUTF8();
        }
        return "<ok>";
    }

private:
    TemporaryDirectory dir_;
    int files_ = 0;
};

}  // namespace velmo::test::smd
