#include "toolkit/gui/TypeMappings.h"

#include <cstddef>

#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::gui {

namespace lang = java::lang;
using util::TypeToClassMapping;
using util::TypeToClassMappingPtr;

namespace {

struct Entry {
    const char* type;
    const char* className;
};

template <std::size_t N>
TypeToClassMappingPtr mappingOf(const Entry (&entries)[N]) {
    const TypeToClassMappingPtr mapping(new TypeToClassMapping());
    for (const Entry& e : entries) mapping->put(lang::String::fromUTF8(e.type), lang::String::fromUTF8(e.className));
    return mapping;
}

}  // namespace

TypeToClassMappingPtr TypeMappings::featureCollectionTypes() {
    static const Entry entries[] = {
        {"smdFile", "com.kest.map.tarnel.feature.smd.SMDFeatureLoaderFile"},
    };
    return mappingOf(entries);
}

TypeToClassMappingPtr TypeMappings::projectionTypes() {
    static const Entry entries[] = {
        {"noop", "com.kest.map.tarnel.geo.Projection"},
        {"proj4", "com.kest.map.tarnel.geo.ProjectionProj4"},
    };
    return mappingOf(entries);
}

TypeToClassMappingPtr TypeMappings::transformTypes() {
    static const Entry entries[] = {
        {"linear", "com.kest.map.tarnel.layout.street.transform.LinearPointTransformation"},
        {"mercator", "com.kest.map.tarnel.layout.street.transform.MercatorTransformation"},
    };
    return mappingOf(entries);
}

TOLV_REGISTER_CLASS_AT_LOAD(TypeMappings)

}  // namespace com::kest::map::tarnel::gui
