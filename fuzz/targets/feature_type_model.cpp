// Feature type models from configuration text: types with their geometry, display names and
// property descriptions. Parts: the model's SDF text, then value texts asked of every property.
// A configuration error ends the init with an exception; what was read stays usable: every
// enumeration has two values at least, a constant accepts its own value, validity never throws,
// and a new feature takes every non-optional default.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/InputParts.h"
#include "fuzz/SdfInput.h"
#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/model/FeatureTypeModel.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace model = ::com::kest::map::tarnel::feature::model;
using com::kest::map::tarnel::feature::Feature;
using com::kest::map::tarnel::feature::FeaturePtr;
using com::kest::sdf::SDFNodePtr;

[[noreturn]] void differs(const char* what) {
    std::fprintf(stderr, "feature type model differs from the rules: %s\n", what);
    std::abort();
}

lang::StringPtr textOf(std::string_view bytes) {
    return lang::StringPtr(new lang::String(bytes.data(), static_cast<std::int32_t>(bytes.size())));
}

void checkProperty(const model::PropertyDescriptionPtr& p, const std::vector<std::string_view>& values) {
    if (p->getType() == model::PropertyDescription::TYPE_ENUMERATION && (p->values.isNull() || p->values->length < 2)) {
        differs("enumeration with fewer than two values");
    }
    if (p->getType() == model::PropertyDescription::TYPE_CONSTANT && !p->isValid(p->getDefault())) {
        differs("constant refuses its own value");
    }
    if (p->getDisplayName().isNull() || p->getDefault().isNull()) differs("missing display name or default");
    for (std::size_t i = 1; i < values.size(); ++i) p->isValid(textOf(values[i]));
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const auto parts = velmo::fuzz::splitParts(data, size, 4);
    SDFNodePtr tree;
    if (!velmo::fuzz::readTextSdf(std::string(parts[0]), tree)) return 0;
    const model::FeatureTypeModelPtr m(new model::FeatureTypeModel());
    try {
        m->init(tree, {});
    } catch (const lang::ExceptionPtr&) {
    }
    const auto descriptions = m->getDescriptions();
    while (descriptions->hasMoreElements()) {
        const model::FeatureDescriptionPtr d(descriptions->nextElement());
        if (d->getGeometryType() < 0 || d->getGeometryType() > 2) differs("geometry type out of range");
        d->getShortDisplayName();
        const FeaturePtr f(new Feature());
        d->initFeature(f);
        const auto properties = d->getPropertyDescriptions();
        while (properties->hasMoreElements()) {
            const model::PropertyDescriptionPtr p(properties->nextElement());
            checkProperty(p, parts);
            if (!p->isOptional() && !p->getDefault()->equals(f->properties->getProperty(p->getName()))) {
                differs("a non-optional property without its default");
            }
        }
    }
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    using velmo::fuzz::joinParts;
    const char* const models[] = {
        "Road = { displayName = \"Roads/Main\" geometryType = \"single-line\" properties = { name = { } "
        "lanes = { type = \"number\" min = \"1\" max = \"8\" } } }",
        "P = { geometryType = \"single-point\" properties = { k = { type = \"enumeration\" values = \"a|b||c\" } "
        "c = { type = \"constant\" value = \"x\" } b = { type = \"boolean\" default = \"TRUE\" optional = \"true\" } } }",
        "A = { geometryType = \"single-area\" properties = { t = { minLength = \"3\" maxLength = \"5\" default = \"abcd\" } } }",
        "B = { geometryType = \"Single-Point\" }",
        "C = { geometryType = \"single-point\" properties = { n = { type = \"number\" min = \"-10\" max = \"-2\" } "
        "m = { type = \"number\" min = \"9223372036854775807\" } } }",
        "D = { geometryType = \"single-point\" properties = { e = { type = \"enumeration\" values = \"a\" } } }",
        "E = \"text\"",
    };
    for (const char* m : models) seeds.add(joinParts({m, "abc", "-7", "TRUE"}));
}
