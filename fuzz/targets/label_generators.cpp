// Label generator configuration: a table of generators from SDF text (the sign, floating and block
// generators by type name or class, their fonts, positions, colours and offsets), each then asked
// for labels of a point, a symbol box, a line and an area through the matcher, and the accepted
// labels painted. Parts: the SDF text, then the label text. A configuration error makes no
// generator; whatever is made must end every walk, keep each accepted label inside the view box,
// and paint without faults.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/InputParts.h"
#include "fuzz/SdfInput.h"
#include "support/RecordingRenderEngine.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/layout/labeling/LabelGeneratorMap.h"
#include "toolkit/layout/labeling/LabelMatcher.h"
#include "toolkit/layout/labeling/floatline/LineLabelGeneratorBlock.h"
#include "toolkit/layout/labeling/floatline/LineLabelGeneratorFloat.h"
#include "toolkit/layout/labeling/sign/LabelGeneratorSign.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace labeling = ::com::kest::map::tarnel::layout::labeling;
namespace geo = ::com::kest::map::tarnel::geo;
namespace render = ::com::kest::map::tarnel::render;

[[noreturn]] void differs(const char* what) {
    std::fprintf(stderr, "labelling differs from the rules: %s\n", what);
    std::abort();
}

// Geometries of every kind the generators read, in output pixels of a 400 x 300 view.
geo::DoubleGeometryPtr features() {
    const geo::DoubleGeometryPtr g(new geo::DoubleGeometry());
    g->addPointPart(100, 100);
    g->addPoint(10, 200, 50);
    g->addPoint(0, 20, 12);
    g->startLine(10, 250);
    g->lineTo(120, 240);
    g->lineTo(180, 200);
    g->lineTo(180, 120);
    g->startArea(250, 150);
    g->lineTo(380, 150);
    g->lineTo(380, 280);
    g->lineTo(300, 280);
    g->lineTo(300, 220);
    g->lineTo(250, 220);
    return g;
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    // Linked in, so that configurations can name them.
    labeling::sign::LabelGeneratorSign::classInfo();
    labeling::floatline::LineLabelGeneratorFloat::classInfo();
    labeling::floatline::LineLabelGeneratorBlock::classInfo();
    const auto parts = velmo::fuzz::splitParts(data, size, 2);
    ::com::kest::sdf::SDFNodePtr tree;
    if (!velmo::fuzz::readTextSdf(std::string(parts[0]), tree)) return 0;
    const labeling::LabelGeneratorMapPtr table(new labeling::LabelGeneratorMap());
    table->init(tree, {});
    const velmo::test::RecordingRenderEnginePtr engine(new velmo::test::RecordingRenderEngine());
    engine->setBounds(0, 0, 400, 300);
    const geo::BoundingBoxPtr view(new geo::BoundingBox(0, 0, 400, 300));
    const labeling::LabelMatcherPtr matcher(new labeling::LabelMatcher());
    matcher->setViewBox(view);
    const lang::StringPtr text(new lang::String(parts[1].data(), static_cast<std::int32_t>(parts[1].size())));
    for (const char* name : {"s", "f", "b"}) {
        const labeling::LabelGeneratorPtr g = table->getLabelGenerator(lang::String::fromUTF8(name));
        if (g.isNull()) continue;
        try {
            g->createLabels({}, engine, {}, features(), text, 10.0);
        } catch (const lang::ExceptionPtr&) {
            continue;
        }
        // A handful of placements per generator; each walk must end.
        for (int i = 0; i < 8 && matcher->placeLabel(g); ++i) {
        }
    }
    const labeling::LabelMatcher& m = *matcher;
    for (std::int32_t i = 0; i < m.labels->size; ++i) {
        const labeling::LabelPtr l(m.labels->array->data[i]);
        if (l->minX < 0 || l->minY < 0 || l->maxX > 400 || l->maxY > 300) differs("an accepted label outside the view");
    }
    matcher->paintLabels({}, engine);
    matcher->paintDebug(engine);
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    using velmo::fuzz::joinParts;
    const char* const configs[] = {
        "font = \"A,9\" s = { type = \"sign\" font = \"A,9\" positioning = \"0,5,north 5,0,east 2,2,southwest\" "
        "backgroundColor = \"white\" borderColor = \"red\" borderWidth = \"1\" roundOff = \"3,3\" minWidth = \"30\" "
        "textBorderColor = \"blue\" textShadowColor = \"0,0,0,128\" textShadowXOffset = \"2\" } "
        "f = { type = \"float\" font = \"A,9\" backgroundColor = \"yellow\" borderColor = \"black\" labelShift = \"1.5\" "
        "textBorderColor = \"white\" } "
        "b = { type = \"block\" font = \"A,9\" textShadowColor = \"128,128,128\" textShadowYOffset = \"3\" }",
        "s = \"sign\" f = \"float\" b = \"block\" fontAuto = { minSize = \"8\" maxSize = \"14\" stepSize = \"2\" "
        "font = \"A,9\" } duplicateLabel = \"false\" sameGeneratorDistance = \"20\"",
        "s = { class = \"com.kest.map.tarnel.layout.labeling.sign.LabelGeneratorSign\" "
        "fontList = [ { size = \"0,20\" font = \"A,9\" } ] positioning = \"x y center 1\" flexibleLabels = \"false\" "
        "enable3D = \"false\" }",
        "s = { type = \"sign\" font = \"A,9\" positioning = \"0,0,up\" }",
    };
    for (const char* c : configs) {
        for (const char* t : {"Main Street", "A", "", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d abc"}) seeds.add(joinParts({c, t}));
    }
}
