// Street map themes: the renderable configured from SDF text over an empty feature database
// (settings, display transformation by type or class, label generators, layers by type or class,
// draw groups and the load and label orders), then one frame painted, the view's load block
// built, the layers switched by a pattern and the position queries asked. A configuration error
// fails init with an exception; whatever init accepted must give tables that hold only layers
// of the table, a work buffer as large as every list, and a frame and queries without faults.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/InputParts.h"
#include "fuzz/SdfInput.h"
#include "support/StubMapLayer.h"
#include "support/ExtendedRecordingEngine.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/FeatureDatabase.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"
#include "toolkit/layout/street/StreetMapRenderable.h"
#include "toolkit/layout/street/tiles/StreetMapLayerTiles.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/layout/street/transform/MercatorTransformation.h"
#include "toolkit/render/RenderContext.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace feature = ::com::kest::map::tarnel::feature;
namespace render = ::com::kest::map::tarnel::render;
namespace street = ::com::kest::map::tarnel::layout::street;

[[noreturn]] void differs(const char* what) {
    std::fprintf(stderr, "street map tables differ from the rules: %s\n", what);
    std::abort();
}

void checkTables(const street::StreetMapRenderablePtr& map) {
    std::size_t largest = map->loadOrder.size();
    const auto known = [&](const street::MapLayerPtr& l) {
        return street::MapLayerPtr(map->layers->get(l->getName())) == l;
    };
    for (const auto& group : map->drawGroups) {
        if (group.empty()) differs("an empty draw group");
        largest = std::max(largest, group.size());
        for (const auto& l : group) {
            if (!known(l)) differs("a draw group holds a layer not in the table");
        }
    }
    for (const auto& l : map->loadOrder) {
        if (!known(l)) differs("the load order holds a layer not in the table");
    }
    for (const auto& l : map->labelOrder) {
        if (!known(l)) differs("the label order holds a layer not in the table");
    }
    largest = std::max(largest, map->labelOrder.size());
    if (map->layers->size() > 0 && (map->activeLayers.isNull() ||
                                    static_cast<std::size_t>(map->activeLayers->length) < largest)) {
        differs("the work buffer is smaller than a list");
    }
    if (map->loadOrder.size() < static_cast<std::size_t>(map->layers->size())) differs("a layer missing from the load order");
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    // Linked in, so that themes can name them.
    street::StreetMapLayerFeature::classInfo();
    street::tiles::StreetMapLayerTiles::classInfo();
    street::transform::LinearPointTransformation::classInfo();
    street::transform::MercatorTransformation::classInfo();
    velmo::test::StubMapLayer::classInfo();
    const auto parts = velmo::fuzz::splitParts(data, size, 2);
    ::com::kest::sdf::SDFNodePtr tree;
    if (!velmo::fuzz::readTextSdf(std::string(parts[0]), tree)) return 0;
    const feature::FeatureDatabasePtr db(new feature::FeatureDatabase());
    const street::StreetMapRenderablePtr map(new street::StreetMapRenderable());
    map->setFeatureDatabase(db);
    bool configured = true;
    try {
        map->init(tree, {});
    } catch (const lang::ExceptionPtr&) {
        configured = false;
    }
    if (configured) {
        checkTables(map);
        const velmo::test::ExtendedRecordingEnginePtr engine(new velmo::test::ExtendedRecordingEngine());
        engine->setBounds(0, 0, 320, 240);
        const render::RenderContextPtr context(new render::RenderContext());
        try {
            map->paint(context, engine);
            map->getLoadRequests(engine, map->getTransformation());
            map->setLayersEnabled(lang::String::fromUTF8(std::string(parts[1]).c_str()), false);
            map->setLayersEnabled(lang::String::fromUTF8("*"), true);
            map->findFeatures(context, engine, 160, 120, 5, 3);
            map->getHitZone(160, 120);
            map->getLayerStates();
        } catch (const lang::ExceptionPtr&) {
            // Layers may fail in their own steps; that leaves the paint.
        }
        checkTables(map);
    }
    map->dispose();
    db->dispose();
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    using velmo::fuzz::joinParts;
    const char* const themes[] = {
        "layers = { a = { class = \"velmo.test.StubMapLayer\" levels = [ \"-5\" \"0\" \"5\" ] } "
        "b = { class = \"velmo.test.StubMapLayer\" levels = [ \"0\" ] hitZone = \"true\" rect = [ \"-10\" \"-10\" \"20\" \"20\" ] color = \"1 2 3\" } "
        "c = { type = \"tiles\" } } drawGroups = [ [ \"b\" \"a\" ] [ \"c\" \"missing\" ] [ \"a\" ] ] "
        "loadOrder = [ \"a\" \"c\" ] labelOrder = [ \"c\" \"b\" ]",
        "background = \"240 240 240\" labelAtMotion = \"true\" repaintOnLoadStep = \"false\" "
        "displayTransformation = { type = \"mercator\" autoAdjust = \"false\" } "
        "layers = { roads = { class = \"com.kest.map.tarnel.layout.street.StreetMapLayerFeature\" "
        "featureDensity = \"2\" features = { types = [ \"road;path\" \"rail\" ] loadProperties = \"name\" } "
        "labelOrderProperty = \"rank\" labelOrderType = \"integer up\" } }",
        "displayTransformation = { type = \"linear\" } labelGenerator = { s = { type = \"sign\" font = \"A,9\" } } "
        "layers = { p = { class = \"com.kest.map.tarnel.layout.street.StreetMapLayerFeature\" "
        "features = { pattern = \"type=poi\" } label = { s = \"name\" } } }",
        "layers = { } drawGroups = [ \"a\" ]",
        "layers = { } drawGroups = [ [ [ ] ] ] loadOrder = [ [ ] ]",
        "layers = { bad = { class = \"no.such.Layer\" } x = { type = \"nothing\" } }",
        "background = \"1 2 3\"",
    };
    for (const char* t : themes) {
        for (const char* pattern : {"!a", "r*", ""}) seeds.add(joinParts({t, pattern}));
    }
}
