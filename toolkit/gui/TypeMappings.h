#pragma once
// The type-name tables through which configurations create objects by short names (the "type"
// of a node): feature loaders, projections and, as they come, the other configurable families.
// Each table is one process-wide mapping, filled once on first use and only read afterwards; a
// configuration that adds pairs does so before it shares the table.
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/util/TypeToClassMapping.h"

namespace com::kest::map::tarnel::gui {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(TypeMappings, java::lang::ObjectPtr);
class TypeMappings : public java::lang::Extends<TypeMappings, java::lang::Object> {
    TOLV_CLASS(TypeMappings, "com.kest.map.tarnel.gui.TypeMappings", None)
public:
    TypeMappings() = delete;
    TypeMappings(const TypeMappings&) = delete;

    // "featureCollectionTypes": feature loaders ("smdFile").
    TOLV_STATIC_FIELD(const util::TypeToClassMappingPtr, getFeatureCollectionTypes, featureCollectionTypes())
    // "projectionTypes": "noop" and "proj4".
    TOLV_STATIC_FIELD(const util::TypeToClassMappingPtr, getProjectionTypes, projectionTypes())
    // "transformTypes": the display transformations "linear" and "mercator".
    TOLV_STATIC_FIELD(const util::TypeToClassMappingPtr, getTransformTypes, transformTypes())

    // "renderEngineTypes": "debug" and "empty".
    TOLV_STATIC_FIELD(const util::TypeToClassMappingPtr, getRenderEngineTypes, renderEngineTypes())
    // "mapLayerTypes": the street map's layers and overlays.
    TOLV_STATIC_FIELD(const util::TypeToClassMappingPtr, getMapLayerTypes, mapLayerTypes())
    // "labelGeneratorTypes": "sign", "float" and "block".
    TOLV_STATIC_FIELD(const util::TypeToClassMappingPtr, getLabelGeneratorTypes, labelGeneratorTypes())
    // "symbolPainterTypes": "image", "circle", "rect" and "svg".
    TOLV_STATIC_FIELD(const util::TypeToClassMappingPtr, getSymbolPainterTypes, symbolPainterTypes())

private:
    static util::TypeToClassMappingPtr featureCollectionTypes();
    static util::TypeToClassMappingPtr projectionTypes();
    static util::TypeToClassMappingPtr transformTypes();
    static util::TypeToClassMappingPtr renderEngineTypes();
    static util::TypeToClassMappingPtr mapLayerTypes();
    static util::TypeToClassMappingPtr labelGeneratorTypes();
    static util::TypeToClassMappingPtr symbolPainterTypes();
};

}  // namespace com::kest::map::tarnel::gui
