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

// Render engines of other bindings ("render2D", "render2DFast", "render3D") have no entry.
TypeToClassMappingPtr TypeMappings::renderEngineTypes() {
    static const Entry entries[] = {
        {"debug", "com.kest.map.tarnel.render.debug.RenderEngineDebug"},
        {"empty", "com.kest.map.tarnel.render.debug.RenderEngineEmpty"},
    };
    return mappingOf(entries);
}

// Some named classes are not part of the system; creating a layer by their type name fails.
TypeToClassMappingPtr TypeMappings::mapLayerTypes() {
    static const Entry entries[] = {
        {"line", "com.kest.map.tarnel.layout.street.StreetMapLayerLine"},
        {"area", "com.kest.map.tarnel.layout.street.StreetMapLayerArea"},
        {"symbol", "com.kest.map.tarnel.layout.street.StreetMapLayerSymbol"},
        {"tiles", "com.kest.map.tarnel.layout.street.tiles.StreetMapLayerTiles"},
        {"terrain", "com.kest.map.tarnel.layout.street.terrain.StreetMapLayerTerrainAWT"},
        {"background", "com.kest.map.tarnel.layout.street.top.MapBackground"},
        {"dayNight", "com.kest.map.tarnel.layout.street.top.skylayer.DayNightLayer"},
        {"grid", "com.kest.map.tarnel.layout.street.top.GridLayer"},
        {"icon", "com.kest.map.tarnel.layout.street.top.IconLayer"},
        {"loadStatus", "com.kest.map.tarnel.layout.street.top.LoadStatusLayer"},
        {"scaleBar", "com.kest.map.tarnel.layout.street.top.ScaleBarLayer"},
        {"compass", "com.kest.map.tarnel.layout.street.top.CompassLayer"},
        {"position", "com.kest.map.tarnel.layout.street.top.PositionLayer"},
        {"sky", "com.kest.map.tarnel.layout.street.top.skylayer.SkyLayer"},
        {"statistics", "com.kest.map.tarnel.layout.street.top.StatisticsLayer"},
        {"coordinate", "com.kest.map.tarnel.layout.street.top.CoordinateLayer"},
        {"text", "com.kest.map.tarnel.layout.street.top.TextLayer"},
    };
    return mappingOf(entries);
}

TypeToClassMappingPtr TypeMappings::labelGeneratorTypes() {
    static const Entry entries[] = {
        {"sign", "com.kest.map.tarnel.layout.labeling.sign.LabelGeneratorSign"},
        {"float", "com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorFloat"},
        {"block", "com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorBlock"},
    };
    return mappingOf(entries);
}

TypeToClassMappingPtr TypeMappings::symbolPainterTypes() {
    static const Entry entries[] = {
        {"image", "com.kest.map.tarnel.layout.street.symbol.SymbolPainterClassic"},
        {"circle", "com.kest.map.tarnel.layout.street.symbol.SymbolPainterClassic"},
        {"rect", "com.kest.map.tarnel.layout.street.symbol.SymbolPainterClassic"},
        {"svg", "com.kest.map.tarnel.layout.street.symbol.SymbolPainterSVG"},
    };
    return mappingOf(entries);
}

TOLV_REGISTER_CLASS_AT_LOAD(TypeMappings)

}  // namespace com::kest::map::tarnel::gui
