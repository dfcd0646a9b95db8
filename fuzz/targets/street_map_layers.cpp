// Street map layers from SDF text: a theme of line, area, symbol and terrain layers and the
// overlays (scale bar, statistics, compass, load status, text, icon, background) configured
// through the renderable's init, then, when init accepts it, a still and a moving frame painted
// on the empty engine over a fixed set of features in memory through a fixed linear view, with
// the position queries and the hit zones asked between them. A configuration error fails init
// with an exception; whatever init accepted must paint and answer without faults.
#include <cstdint>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/SdfInput.h"
#include "fuzz/StyleLocator.h"
#include "support/FakeElevationDatabase.h"
#include "support/FeatureBuilder.h"
#include "support/FixedScaleTransformation.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/FeatureCollection.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/layout/labeling/floatline/LineLabelGeneratorBlock.h"
#include "toolkit/layout/labeling/floatline/LineLabelGeneratorFloat.h"
#include "toolkit/layout/labeling/sign/LabelGeneratorSign.h"
#include "toolkit/layout/street/BoundingBoxComparator.h"
#include "toolkit/layout/street/StreetMapLayerArea.h"
#include "toolkit/layout/street/StreetMapLayerLine.h"
#include "toolkit/layout/street/StreetMapLayerSymbol.h"
#include "toolkit/layout/street/StreetMapRenderable.h"
#include "toolkit/layout/street/SymbolLabel.h"
#include "toolkit/layout/street/symbol/SymbolPainterClassic.h"
#include "toolkit/layout/street/symbol/SymbolPainterSVG.h"
#include "toolkit/layout/street/terrain/GradientColorFunction.h"
#include "toolkit/layout/street/terrain/StreetMapLayerTerrain.h"
#include "toolkit/layout/street/top/CompassLayer.h"
#include "toolkit/layout/street/top/IconLayer.h"
#include "toolkit/layout/street/top/LoadStatusLayer.h"
#include "toolkit/layout/street/top/MapBackground.h"
#include "toolkit/layout/street/top/ScaleBarLayer.h"
#include "toolkit/layout/street/top/StatisticsLayer.h"
#include "toolkit/layout/street/top/TextLayer.h"
#include "toolkit/render/RenderContext.h"
#include "toolkit/render/debug/RenderEngineEmpty.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace feature = ::com::kest::map::tarnel::feature;
namespace render = ::com::kest::map::tarnel::render;
namespace street = ::com::kest::map::tarnel::layout::street;
namespace labeling = ::com::kest::map::tarnel::layout::labeling;
using velmo::test::FeatureBuilder;

// A small map in the view's box (0, 0) .. (200, 100): streets on two levels, a one-way street,
// a path of two parts and a street of no length; two touching parks, a building with a court and
// an area of one point; named points, one on the left edge and one far outside.
feature::FeatureCollectionPtr features() {
    const feature::FeatureCollectionPtr c(new feature::FeatureCollection(lang::String::fromUTF8("c")));
    c->add(FeatureBuilder::line({{10, 50}, {190, 50}}).id(1).type("road").property("name", "Main").property("rank", 2).build());
    c->add(FeatureBuilder::line({{100, 5}, {100, 95}}).id(2).type("road").property("name", "Cross").level(1).build());
    c->add(FeatureBuilder::line({{10, 20}, {120, 20}, {190, 40}}).id(3).type("oneway").property("name", "One").build());
    c->add(FeatureBuilder::line({{0, 90}, {200, 90}}).andLine({{20, 10}, {30, 15}}).id(4).type("path").build());
    c->add(FeatureBuilder::line({{50, 80}, {50, 80}}).id(5).type("road").level(-1).build());
    c->add(FeatureBuilder::area({{20, 20}, {60, 20}, {60, 60}, {20, 60}}).id(6).type("park").property("name", "Park").build());
    c->add(FeatureBuilder::area({{60, 20}, {100, 20}, {100, 60}, {60, 60}}).id(7).type("park").build());
    c->add(FeatureBuilder::area({{130, 30}, {170, 30}, {170, 70}, {130, 70}})
               .hole({{140, 40}, {160, 40}, {160, 60}, {140, 60}})
               .id(8)
               .type("building")
               .property("name", "Hall")
               .level(1)
               .build());
    c->add(FeatureBuilder::area({{5, 5}}).id(9).type("park").build());
    c->add(FeatureBuilder::point(0, 50).id(10).type("poi").property("name", "Ab").property("rank", 1).build());
    c->add(FeatureBuilder::point(60, 70).id(11).type("poi").property("name", "Cafe").build());
    c->add(FeatureBuilder::point(140, 30).id(12).type("poi").property("name", "Inn").build());
    c->add(FeatureBuilder::point(5000, -5000).id(13).type("poi").property("name", "Far").build());
    return c;
}

void frame(const street::StreetMapRenderablePtr& map, const render::RenderContextPtr& context,
           const render::RenderEnginePtr& engine) {
    try {
        map->paint(context, engine);
    } catch (const lang::ExceptionPtr&) {
        // A layer may fail in its own step; the next steps still run.
    }
    for (const double x : {0.0, 60.0, 100.0, 150.0}) {
        try {
            map->findFeatures(context, engine, x, 50, 5, 8);
            map->getFeaturesAt(context, engine, x, 30, 1);
            map->getHitZone(x, 30);
        } catch (const lang::ExceptionPtr&) {
        }
    }
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    // Linked in, so that themes can name them by class.
    street::StreetMapLayerLine::classInfo();
    street::StreetMapLayerArea::classInfo();
    street::StreetMapLayerSymbol::classInfo();
    street::terrain::StreetMapLayerTerrain::classInfo();
    street::top::ScaleBarLayer::classInfo();
    street::top::StatisticsLayer::classInfo();
    street::top::CompassLayer::classInfo();
    street::top::LoadStatusLayer::classInfo();
    street::top::TextLayer::classInfo();
    street::top::IconLayer::classInfo();
    street::top::MapBackground::classInfo();
    street::terrain::GradientColorFunction::classInfo();
    street::BoundingBoxComparator::classInfo();
    street::SymbolLabel::classInfo();
    street::symbol::SymbolPainterClassic::classInfo();
    street::symbol::SymbolPainterSVG::classInfo();
    labeling::sign::LabelGeneratorSign::classInfo();
    labeling::floatline::LineLabelGeneratorFloat::classInfo();
    labeling::floatline::LineLabelGeneratorBlock::classInfo();
    ::com::kest::sdf::SDFNodePtr tree;
    if (!velmo::fuzz::readTextSdf(std::string(reinterpret_cast<const char*>(data), size), tree)) return 0;

    const feature::FeatureDatabasePtr db(new feature::FeatureDatabase());
    db->addCollection(features());
    const street::StreetMapRenderablePtr map(new street::StreetMapRenderable());
    map->setFeatureDatabase(db);
    map->setElevationDatabase(velmo::test::FakeElevationDatabasePtr(new velmo::test::FakeElevationDatabase()));
    bool configured = true;
    try {
        map->init(tree, velmo::fuzz::StyleLocatorPtr(new velmo::fuzz::StyleLocator()));
    } catch (const lang::ExceptionPtr&) {
        configured = false;
    }
    if (configured) {
        // One unit a pixel, 0.8 pixels a metre, over the map box (0, 0) .. (200, 100).
        const velmo::test::FixedScaleTransformationPtr view(new velmo::test::FixedScaleTransformation(
            velmo::test::FixedScaleTransformation::Scale{1.0, 1.0, 1.0, 1.0, 1.0, 0.8}));
        view->autoAdjustByLatitude = false;
        view->setOutput(0, 0, 200, 100);
        view->setView(100, 50, 200);
        map->setTransformation(view);
        const render::RenderEnginePtr engine(new render::debug::RenderEngineEmpty());
        engine->setBounds(0, 0, 200, 100);
        const render::RenderContextPtr context(new render::RenderContext());
        frame(map, context, engine);
        context->setMoving(true);
        frame(map, context, engine);
    }
    map->dispose();
    db->dispose();
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    const char* const themes[] = {
        // Lines: casing, fill, dashed centre, arrows, the motion flags and names as floating labels.
        "labelGenerator = { streetNames = { type = \"float\" font = \"Arial,10\" } } "
        "layers = { roads = { type = \"line\" features = { type = \"road\" } width = \"12\" borderColor = \"64,64,64\" "
        "borderWidth = \"2\" fillColor = \"white\" centerColor = \"red\" centerWidth = \"2\" centerDashDistance = \"3\" "
        "drawPrecision = \"2\" minWidth = \"0.5\" borderAtMotion = \"false\" fillAtMotion = \"true\" "
        "centerAtMotion = \"false\" arrowAtMotion = \"true\" "
        "labelGenerator = { name = { key = \"name\" generator = \"streetNames\" } } } "
        "oneway = { type = \"line\" features = { type = \"oneway\" } width = \"8\" fillColor = \"240,208,96\" "
        "arrowColor = \"black\" arrowWidth = \"0.8\" arrowLength = \"1\" arrowDist = \"4\" arrowShaftLength = \"1\" "
        "arrowShaftWidth = \"0.25\" capRule = \"butt\" joinRule = \"miter\" } "
        "paths = { type = \"line\" features = { type = \"path\" } width = \"4\" borderColor = \"0,120,0\" "
        "borderWidth = \"1.5\" borderDashDistance = \"2\" fillColor = \"white\" dashDistance = \"3\" } } "
        "drawGroups = [ [ \"paths\" \"roads\" \"oneway\" ] ] labelOrder = [ \"roads\" ]",
        // Areas: joined, shadowed, marked by a symbol, with label centres and a z level.
        "labelGenerator = { names = { type = \"sign\" font = \"Arial,10\" positioning = \"0,0,center\" } } "
        "layers = { parks = { type = \"area\" features = { type = \"park\" } fillColor = \"120,200,120\" "
        "borderColor = \"0,100,0\" borderWidth = \"1\" joinAreas = \"true\" joinFeatures = \"true\" "
        "labelCenter = \"true\" labelGenerator = { name = { key = \"name\" generator = \"names\" } } } "
        "buildings = { type = \"area\" features = { type = \"building\" } fillColor = \"200,120,80\" "
        "borderColor = \"80,40,20\" shadowColor = \"128,128,128\" shadowOffsetX = \"3\" shadowOffsetY = \"3\" "
        "shadowShiftGeometry = \"true\" zLevel = \"2\" highQualityAtMotion = \"true\" } "
        "marked = { type = \"area\" features = { type = \"park\" } fillColor = \"red\" "
        "symbol = { type = \"circle\" fillColor = \"0,0,255\" size = \"10\" } } }",
        // Symbols: circle, rectangle, image and SVG painters, as labels, with hit zones.
        "labelGenerator = { pointNames = { type = \"sign\" font = \"Arial,10\" positioning = \"2,0,east\" } } "
        "layers = { pois = { type = \"symbol\" features = { type = \"poi\" } "
        "symbol = { type = \"circle\" fillColor = \"200,0,0\" size = \"10\" } symbolsAsLabels = \"true\" "
        "allowUnlabeledSymbols = \"false\" allowLabelOverlapping = \"false\" shiftBorderSymbols = \"true\" "
        "hitString = \"${name}\" hitTolerance = \"3\" symbolDistance = \"4\" paintAboveLabels = \"true\" "
        "labelOrderProperty = \"rank\" labelOrderType = \"integer up\" "
        "labelGenerator = { name = { key = \"name\" generator = \"pointNames\" } } } "
        "squares = { type = \"symbol\" features = { type = \"poi\" } "
        "symbol = { type = \"rect\" fillColor = \"0,160,0\" borderColor = \"black\" size = \"10\" } } "
        "pins = { type = \"symbol\" features = { pattern = \"type=poi\" } symbol = { type = \"image\" url = \"pin.png\" size = \"2\" } } "
        "svgs = { type = \"symbol\" features = { types = [ \"poi\" ] } symbol = { type = \"svg\" file = \"a.svg\" size = \"16\" } } }",
        // The scale bar in both unit systems and its anchors.
        "layers = { bar = { type = \"scaleBar\" width = \"100\" height = \"6\" units = \"imperial\" "
        "horizontalAnchor = \"center\" verticalAnchor = \"bottom\" horizontalIndent = \"5\" verticalIndent = \"5\" "
        "maxHorizontalRatio = \"0.5\" font = \"Arial,9\" scaleBorderColor = \"black\" scaleFillColor = \"white\" "
        "textColor = \"black\" textBorderColor = \"white\" textShadowColor = \"128,128,128\" textShadowXOffset = \"1\" "
        "textShadowYOffset = \"1\" } "
        "metric = { type = \"scaleBar\" units = \"metric\" horizontalAnchor = \"right\" verticalAnchor = \"top\" } }",
        // The overlays: statistics, compass, load status, text, icon and background.
        "layers = { stats = { type = \"statistics\" textColor = \"blue\" textBorderColor = \"yellow\" } "
        "compass = { type = \"compass\" file = \"compass.svg\" marginX = \"-25\" marginY = \"25\" size = \"32\" "
        "showIfNorth = \"false\" } "
        "status = { type = \"loadStatus\" font = \"Arial,10\" textColor = \"black\" foregroundColor = \"green\" "
        "backgroundColor = \"white\" } "
        "note = { type = \"text\" text = \"Frame\\nline two\" font = \"Arial,10\" fillColor = \"255,255,200\" "
        "borderColor = \"black\" posX = \"5\" posY = \"73\" textMargin = \"2\" textColor = \"black\" "
        "textBorderColor = \"white\" textShadowColor = \"red\" textShadowXOffset = \"2\" textShadowYOffset = \"-1\" "
        "freeX = \"5\" freeY = \"6\" freeDX = \"7\" freeDY = \"8\" } "
        "icon = { type = \"icon\" horizontalMargin = \"-10\" verticalMargin = \"10\" "
        "symbol = { type = \"circle\" fillColor = \"red\" size = \"10\" } } "
        "ground = { type = \"background\" color = \"0,128,0\" } } "
        "drawGroups = [ [ \"ground\" \"stats\" \"compass\" \"status\" \"note\" \"icon\" ] ]",
        // Terrain by class name: a gradient, shading, contours and slope arrows.
        "layers = { relief = { class = \"com.kest.map.tarnel.layout.street.terrain.StreetMapLayerTerrain\" "
        "colorFunction = \"0 0 128 0 100 255 255 255 500 0.5 0.5 1.0\" enableShading = \"true\" lightX = \"1\" "
        "lightY = \"1\" lightZ = \"1\" bufferScale = \"2\" contourDistance = \"50\" contourWeight = \"0.5\" "
        "contourMinPPU = \"0.1\" subContourDistance = \"10\" subContourWeight = \"0.2\" subContourMinPPU = \"0.5\" "
        "arrowDist = \"40\" arrowLength = \"8\" arrowMinPPU = \"0.1\" incompleteRepaint = \"true\" loadPrecision = \"2\" } }",
        // Every layer type in one theme, with draw groups, orders and a display transformation.
        "background = \"240 240 240\" labelAtMotion = \"true\" displayTransformation = { type = \"linear\" } "
        "layers = { l = { type = \"line\" features = { type = \"road\" } widthFunction = \"1:2 4:8\" borderColor = \"blue\" } "
        "a = { type = \"area\" features = { type = \"building\" } fillColor = \"128,128,128\" borderWidth = \"0.5:1 8:3\" } "
        "s = { type = \"symbol\" features = { type = \"poi\" } symbol = { type = \"circle\" size = \"6\" } } "
        "t = { class = \"com.kest.map.tarnel.layout.street.terrain.StreetMapLayerTerrain\" colorFunction = \"0 1 1 1\" "
        "arrowDist = \"0\" } b = { type = \"scaleBar\" } st = { type = \"statistics\" } c = { type = \"compass\" "
        "file = \"compass.svg\" } ls = { type = \"loadStatus\" } tx = { type = \"text\" text = \"a\" font = \"Arial,8\" } "
        "i = { type = \"icon\" symbol = { type = \"rect\" size = \"4\" } } bg = { type = \"background\" color = \"white\" } } "
        "drawGroups = [ [ \"bg\" \"t\" \"a\" \"l\" \"s\" ] [ \"b\" \"st\" \"c\" \"ls\" \"tx\" \"i\" ] ] "
        "loadOrder = [ \"s\" \"l\" ] labelOrder = [ \"s\" ]",
        // Errors init refuses.
        "layers = { t = { type = \"terrain\" } }",
        "layers = { t = { class = \"com.kest.map.tarnel.layout.street.terrain.StreetMapLayerTerrain\" bufferScale = \"0\" } }",
        ("layers = { t = { class = \"com.kest.map.tarnel.layout.street.terrain.StreetMapLayerTerrain\" "
         "lightX = \"0\" lightY = \"0\" lightZ = \"0\" } }"),
        "layers = { tx = { type = \"text\" text = \"a\" } }",
    };
    for (const char* t : themes) seeds.add(t);
}
