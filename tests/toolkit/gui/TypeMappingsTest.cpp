#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sdf/parser/SDFParser.h"
#include "support/ClassRegistrations.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/geo/Projection.h"
#include "toolkit/geo/ProjectionProj4.h"
#include "toolkit/gui/TypeMappings.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace lang = tolv::base::java::lang;
using com::kest::map::tarnel::geo::Projection;
using com::kest::map::tarnel::geo::ProjectionProj4;
using com::kest::map::tarnel::geo::ProjectionPtr;
using com::kest::map::tarnel::gui::TypeMappings;
using com::kest::map::tarnel::util::TypeToClassMappingPtr;
using com::kest::map::tarnel::util::locator::StreamLocatorPtr;
using com::kest::map::tarnel::util::sdf::SDFUtil;
using com::kest::sdf::SDFNodePtr;
using com::kest::sdf::parser::SDFParser;
using com::kest::sdf::parser::SDFParserPtr;

namespace {

lang::StringPtr s(const char* text) { return lang::String::fromUTF8(text); }

ProjectionPtr created(const char* sdf) {
    const SDFNodePtr node = SDFParserPtr(new SDFParser())->parseText(s(sdf));
    return ProjectionPtr(SDFUtil::createInstance(node, StreamLocatorPtr(), Projection::classInfo().get(),
                                                 TypeMappings::getProjectionTypes()));
}

TEST(TypeMappingsTest, ProjectionsByTypeName) {
    const ProjectionPtr p4 = created("type = \"proj4\" proj4 = \"+proj=merc +ellps=WGS84 +units=m +no_defs\"");
    EXPECT_EQ(p4->getClass().get(), ProjectionProj4::classInfo().get());
    EXPECT_EQ(std::string(p4->getDefinition()->toUTF8()), "+proj=merc +ellps=WGS84 +units=m +no_defs");

    const ProjectionPtr noop = created("type = \"noop\" proj4 = \"+proj=merc\"");
    EXPECT_EQ(noop->getClass().get(), Projection::classInfo().get());
    EXPECT_TRUE(noop->getDefinition().isNull());
}

TEST(TypeMappingsTest, TablesAreSharedAndHoldTheirEntries) {
    EXPECT_EQ(TypeMappings::getProjectionTypes().get(), TypeMappings::getProjectionTypes().get());
    EXPECT_EQ(TypeMappings::getFeatureCollectionTypes().get(), TypeMappings::getFeatureCollectionTypes().get());
    EXPECT_NE(TypeMappings::getProjectionTypes().get(), TypeMappings::getFeatureCollectionTypes().get());

    const TypeToClassMappingPtr& projections = TypeMappings::getProjectionTypes();
    const TypeToClassMappingPtr& loaders = TypeMappings::getFeatureCollectionTypes();
    const TypeToClassMappingPtr& transforms = TypeMappings::getTransformTypes();
    struct Entry {
        const TypeToClassMappingPtr& table;
        const char* type;
        const char* className;  // "(none)": not in the table
    };
    const Entry entries[] = {
        {projections, "noop", "com.kest.map.tarnel.geo.Projection"},
        {projections, "proj4", "com.kest.map.tarnel.geo.ProjectionProj4"},
        {projections, "Proj4", "(none)"},
        {projections, "smdFile", "(none)"},
        {loaders, "smdFile", "com.kest.map.tarnel.feature.smd.SMDFeatureLoaderFile"},
        {loaders, "proj4", "(none)"},
        {transforms, "linear", "com.kest.map.tarnel.layout.street.transform.LinearPointTransformation"},
        {transforms, "mercator", "com.kest.map.tarnel.layout.street.transform.MercatorTransformation"},
        {transforms, "Linear", "(none)"},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.type);
        const lang::StringPtr name = e.table->getClassName(s(e.type));
        EXPECT_EQ(name.isNull() ? std::string("(none)") : std::string(name->toUTF8()), e.className);
    }
}

TEST(TypeMappingsTest, DrawingTables) {
    struct Table {
        const TypeToClassMappingPtr& (*get)();
        std::vector<std::pair<const char*, const char*>> entries;  // "(none)": not in the table
    };
    const std::string street = "com.kest.map.tarnel.layout.street.";
    const std::string layers[][2] = {
        {"line", "StreetMapLayerLine"},
        {"area", "StreetMapLayerArea"},
        {"symbol", "StreetMapLayerSymbol"},
        {"tiles", "tiles.StreetMapLayerTiles"},
        {"terrain", "terrain.StreetMapLayerTerrainAWT"},
        {"background", "top.MapBackground"},
        {"dayNight", "top.skylayer.DayNightLayer"},
        {"grid", "top.GridLayer"},
        {"icon", "top.IconLayer"},
        {"loadStatus", "top.LoadStatusLayer"},
        {"scaleBar", "top.ScaleBarLayer"},
        {"compass", "top.CompassLayer"},
        {"position", "top.PositionLayer"},
        {"sky", "top.skylayer.SkyLayer"},
        {"statistics", "top.StatisticsLayer"},
        {"coordinate", "top.CoordinateLayer"},
        {"text", "top.TextLayer"},
    };
    std::vector<std::string> layerNames;
    for (const auto& l : layers) layerNames.push_back(street + l[1]);
    std::vector<std::pair<const char*, const char*>> layerEntries;
    for (std::size_t i = 0; i < layerNames.size(); ++i) layerEntries.emplace_back(layers[i][0].c_str(), layerNames[i].c_str());
    layerEntries.emplace_back("Line", "(none)");
    const Table tables[] = {
        {&TypeMappings::getRenderEngineTypes,
         {{"debug", "com.kest.map.tarnel.render.debug.RenderEngineDebug"},
          {"empty", "com.kest.map.tarnel.render.debug.RenderEngineEmpty"},
          {"render2D", "(none)"},
          {"render2DFast", "(none)"},
          {"render3D", "(none)"}}},
        {&TypeMappings::getMapLayerTypes, layerEntries},
        {&TypeMappings::getLabelGeneratorTypes,
         {{"sign", "com.kest.map.tarnel.layout.labeling.sign.LabelGeneratorSign"},
          {"float", "com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorFloat"},
          {"block", "com.kest.map.tarnel.layout.labeling.floatline.LineLabelGeneratorBlock"},
          {"image", "(none)"}}},
        {&TypeMappings::getSymbolPainterTypes,
         {{"image", "com.kest.map.tarnel.layout.street.symbol.SymbolPainterClassic"},
          {"circle", "com.kest.map.tarnel.layout.street.symbol.SymbolPainterClassic"},
          {"rect", "com.kest.map.tarnel.layout.street.symbol.SymbolPainterClassic"},
          {"svg", "com.kest.map.tarnel.layout.street.symbol.SymbolPainterSVG"},
          {"sign", "(none)"}}},
    };
    for (const Table& t : tables) {
        EXPECT_EQ(t.get().get(), t.get().get());
        for (const auto& [type, className] : t.entries) {
            SCOPED_TRACE(type);
            const lang::StringPtr name = t.get()->getClassName(s(type));
            EXPECT_EQ(name.isNull() ? std::string("(none)") : std::string(name->toUTF8()), className);
        }
    }
    EXPECT_NE(TypeMappings::getRenderEngineTypes().get(), TypeMappings::getMapLayerTypes().get());
}

// Layers of classes that are not part of the system (or not built) fail when they are made.
TEST(TypeMappingsTest, UnbuiltLayerClassesCannotBeLoaded) {
    const SDFNodePtr node = SDFParserPtr(new SDFParser())->parseText(s("type = \"grid\""));
    try {
        SDFUtil::createInstance(node, StreamLocatorPtr(), nullptr, TypeMappings::getMapLayerTypes());
        ADD_FAILURE() << "no throw";
    } catch (const lang::ExceptionPtr& e) {
        const std::string message = e->getMessage()->toUTF8();
        EXPECT_NE(message.find("com.kest.map.tarnel.layout.street.top.GridLayer"), std::string::npos) << message;
    }
}

TEST(TypeMappingsTest, Registration) {
    velmo::test::expectRegistration({"com.kest.map.tarnel.gui.TypeMappings",
                                     "tolv.base.java.lang.Object",
                                     {},
                                     velmo::test::ClassRegistration::None});
}

}  // namespace
