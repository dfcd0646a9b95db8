#include <gtest/gtest.h>

#include <string>

#include "support/ClassRegistrations.h"
#include "support/SdfValues.h"
#include "toolkit/gui/TypeMappings.h"
#include "toolkit/layout/street/MapLayer.h"
#include "toolkit/layout/street/tiles/StreetMapLayerTiles.h"
#include "toolkit/util/sdf/SDFUtil.h"

using velmo::test::ClassRegistration;

// Registered when the library loads (the component is linked whole here, as in the library).
TEST(StreetClassRegistrationTest, LayerBaseInterfacesAndHitZone) {
    const char* object = "tolv.base.java.lang.Object";
    const char* interface = "tolv.base.java.lang.Interface";
    const ClassRegistration cases[] = {
        {"com.kest.map.tarnel.layout.street.MapLayer", object,
         {"com.kest.map.tarnel.util.sdf.Initializable", "com.kest.map.tarnel.util.ResourcesLoadedListener"},
         ClassRegistration::None},
        {"com.kest.map.tarnel.layout.street.MapLayerChangedListener", interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.layout.street.StreetMapLayerDatabase", interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.layout.street.StreetMapLayerElevation", interface, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.layout.street.HitZone", "com.kest.map.tarnel.geo.DoubleGeometry", {},
         ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.tiles.StreetMapLayerTiles", "com.kest.map.tarnel.layout.street.MapLayer",
         {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.StreetMapLayerFeature", "com.kest.map.tarnel.layout.street.MapLayer",
         {"com.kest.map.tarnel.layout.street.StreetMapLayerDatabase"}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.StreetMapLayerLine", "com.kest.map.tarnel.layout.street.StreetMapLayerFeature",
         {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.StreetMapLayerArea", "com.kest.map.tarnel.layout.street.StreetMapLayerFeature",
         {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.StreetMapLayerSymbol", "com.kest.map.tarnel.layout.street.StreetMapLayerFeature",
         {}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.SymbolLabel", "com.kest.map.tarnel.layout.labeling.Label", {},
         ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.BoundingBoxComparator", object,
         {"com.kest.map.tarnel.util.buffer.ObjectComparator"}, ClassRegistration::Makes},
        {"com.kest.map.tarnel.layout.street.FeatureLabelGeneratorEntry", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.layout.street.MapRenderableEvent", "com.kest.map.tarnel.render.RenderableEvent", {},
         ClassRegistration::None},
        {"com.kest.map.tarnel.layout.street.StreetMapRenderable", "com.kest.map.tarnel.render.AnimationRenderable",
         {"com.kest.map.tarnel.util.sdf.Initializable", "com.kest.map.tarnel.layout.street.MapLayerChangedListener",
          "com.kest.map.tarnel.feature.loader.RequestListener"},
         ClassRegistration::Makes},
        {"com.kest.map.tarnel.terrain.ElevationDatabase", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.terrain.ElevationDatabaseEvent", object, {}, ClassRegistration::None},
        {"com.kest.map.tarnel.terrain.ElevationDatabaseListener", interface, {}, ClassRegistration::None},
    };
    for (const auto& c : cases) velmo::test::expectRegistration(c);
}

// The street map only tests for this class; the type table names it "tiles".
TEST(StreetClassRegistrationTest, TileLayerMadeByTypeName) {
    namespace lang = tolv::base::java::lang;
    namespace tarnel = com::kest::map::tarnel;
    const lang::ObjectPtr made = tarnel::util::sdf::SDFUtil::createInstance(
        velmo::test::parsedText("type = \"tiles\" displayName = \"Tiles\""), tarnel::util::locator::StreamLocatorPtr(),
        tarnel::layout::street::MapLayer::classInfo().get(), tarnel::gui::TypeMappings::getMapLayerTypes());
    ASSERT_TRUE(tarnel::layout::street::tiles::StreetMapLayerTiles::classInfo()->isInstance(made));
    EXPECT_EQ(std::string(tarnel::layout::street::MapLayerPtr(made)->getDisplayName()->toUTF8()), "Tiles");
}
