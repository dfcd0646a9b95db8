// Feature text templates from configuration files ("${name} (${id})"), parsed and filled from a
// feature. Parts: template, feature type, source, then property name and value pairs. A template
// without "${" must come back as itself, and the listed names must end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "fuzz/InputParts.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/FeatureStringFactory.h"
#include "toolkit/feature/props/ArrayPropertySet.h"

namespace {

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::feature::Feature;
using com::kest::map::tarnel::feature::FeaturePtr;
using com::kest::map::tarnel::feature::FeatureStringFactory;
using com::kest::map::tarnel::feature::FeatureStringFactoryPtr;
using com::kest::map::tarnel::feature::props::ArrayPropertySet;
using com::kest::map::tarnel::feature::props::ArrayPropertySetPtr;

lang::StringPtr textOf(std::string_view bytes) {
    return lang::StringPtr(new lang::String(bytes.data(), static_cast<std::int32_t>(bytes.size())));
}

[[noreturn]] void differs(const char* what) {
    std::fprintf(stderr, "feature template differs from the rules: %s\n", what);
    std::abort();
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    if (size < 1) return 0;
    const auto parts = velmo::fuzz::splitParts(data + 1, size - 1, 7);
    const lang::StringPtr pattern = textOf(parts[0]);

    const FeaturePtr feature(new Feature());
    feature->id = static_cast<std::int64_t>(data[0]) - 128;
    if (!parts[1].empty()) feature->type = textOf(parts[1]);
    if (!parts[2].empty()) feature->auxText = textOf(parts[2]);
    const ArrayPropertySetPtr properties(new ArrayPropertySet());
    for (std::size_t i = 3; i + 1 < parts.size(); i += 2) properties->setProperty(textOf(parts[i]), textOf(parts[i + 1]));
    if ((data[0] & 1) == 0) feature->properties = properties;

    const FeatureStringFactoryPtr factory(new FeatureStringFactory(pattern));
    const lang::StringPtr text = factory->createString(feature);
    if (pattern->indexOf(textOf("${")) < 0 && (text.isNull() || !text->equals(pattern))) differs("plain template");
    const auto names = factory->getPropertyNames();
    for (std::int32_t n = 0; names->hasMoreElements(); ++n) {
        if (n > pattern->length()) differs("name list does not end");
        names->nextElement();
    }
    const FeatureStringFactoryPtr copy(new FeatureStringFactory(*factory));
    copy->setPattern(textOf(parts[1]));
    copy->createString(feature);
    factory->createString(FeaturePtr());
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    using velmo::fuzz::joinParts;
    const char* const templates[] = {
        "${name}", "${name} (${id})", "${type}/${source}", "plain text", "", "${", "${unclosed", "$${a}}",
        "${a}${b}", "x${}y",
    };
    for (const char* t : templates) {
        for (char mode : {'\x80', '\x81'}) {
            seeds.add(std::string(1, mode) + joinParts({t, "street", "map-a", "name", "Main", "a", "1"}));
        }
    }
}
