// Street-map style templates from SDF text: a line, an area and a symbol template (painters by
// type name or class, width function texts under their keys) filled into records for three views,
// with their clip margins, and the symbol painters asked to paint, for their box and for a hit.
// Parts: the SDF text, then one more width function text evaluated over scales from -inf to NaN.
// A configuration error leaves init as the runtime's exception and makes no template; a record
// must only carry the template's colours, and the width texts must answer at every scale.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/InputParts.h"
#include "fuzz/SdfInput.h"
#include "fuzz/StyleLocator.h"
#include "support/FixedScaleTransformation.h"
#include "support/RecordingRenderEngine.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/layout/street/style/AreaStyleTemplate.h"
#include "toolkit/layout/street/style/LineStyleTemplate.h"
#include "toolkit/layout/street/style/SymbolStyleTemplate.h"
#include "toolkit/layout/street/symbol/SymbolPainterClassic.h"
#include "toolkit/layout/street/symbol/SymbolPainterSVG.h"
#include "toolkit/layout/street/width/WidthFunctionFactory.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace geo = ::com::kest::map::tarnel::geo;
namespace render = ::com::kest::map::tarnel::render;
namespace style = ::com::kest::map::tarnel::layout::street::style;
namespace symbol = ::com::kest::map::tarnel::layout::street::symbol;
namespace width = ::com::kest::map::tarnel::layout::street::width;
using velmo::test::FixedScaleTransformation;
using velmo::test::FixedScaleTransformationPtr;
using velmo::fuzz::StyleLocator;
using velmo::fuzz::StyleLocatorPtr;

[[noreturn]] void differs(const char* what) {
    std::fprintf(stderr, "styles differ from the rules: %s\n", what);
    std::abort();
}

template <class T>
lang::TypedPtr<T, style::StyleTemplatePtr> made(const ::com::kest::sdf::SDFNodePtr& tree, const char* key,
                                                  const StyleLocatorPtr& locator) {
    try {
        const ::com::kest::sdf::SDFNodePtr node = tree->getNode(lang::String::fromUTF8(key), {});
        if (node.isNull()) return {};
        const lang::TypedPtr<T, style::StyleTemplatePtr> t(new T());
        t->init(node, locator);
        return t;
    } catch (const lang::ExceptionPtr&) {
        return {};
    }
}

bool oneOf(const render::RenderColorPtr& c, const render::RenderColorPtr& a, const render::RenderColorPtr& b = {}) {
    return c.isNull() || c.get() == a.get() || c.get() == b.get();
}

void paintSymbol(const symbol::SymbolPainterPtr& painter, const velmo::test::RecordingRenderEnginePtr& engine,
                 double size) {
    if (painter.isNull()) return;
    const geo::BoundingBoxPtr box(new geo::BoundingBox());
    try {
        painter->loadResources();
        painter->paint({}, engine, {}, 100, 80, size, 0.5);
        painter->getBoundingBox({}, {}, 100, 80, size, 0.5, box);
        painter->contains({}, {}, 100, 80, size, 0.5, 101, 81, 2);
    } catch (const lang::ExceptionPtr&) {
        // A vector painter made by class has no image: a clean failure.
    }
}

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    // Linked in, so that configurations can name them.
    symbol::SymbolPainterClassic::classInfo();
    symbol::SymbolPainterSVG::classInfo();
    const auto parts = velmo::fuzz::splitParts(data, size, 2);
    if (parts[0].rfind("$csdf$", 0) == 0) return 0;  // binary SDF has its own target

    const lang::StringPtr widthText(new lang::String(parts[1].data(), static_cast<std::int32_t>(parts[1].size())));
    const width::WidthFunctionPtr f = width::WidthFunctionFactory::create(widthText);
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const double x : {-inf, -1.0, 0.0, 1e-300, 0.5, 1.0, 3.0, 1e300, inf, std::nan("")}) f->getWidth(x);

    ::com::kest::sdf::SDFNodePtr tree;
    if (!velmo::fuzz::readTextSdf(std::string(parts[0]), tree)) return 0;
    const StyleLocatorPtr locator(new StyleLocator());
    const auto line = made<style::LineStyleTemplate>(tree, "line", locator);
    const auto area = made<style::AreaStyleTemplate>(tree, "area", locator);
    const auto point = made<style::SymbolStyleTemplate>(tree, "symbol", locator);

    const velmo::test::RecordingRenderEnginePtr engine(new velmo::test::RecordingRenderEngine());
    const style::LineStylePtr lineRecord(new style::LineStyle());
    const style::AreaStylePtr areaRecord(new style::AreaStyle());
    const style::SymbolStylePtr symbolRecord(new style::SymbolStyle());
    const FixedScaleTransformation::Scale scales[] = {
        {4, 2, 1, 1, 1, 0.5}, {1e6, 1, 3, 2, 0.25, 40}, {1e-9, 0.5, 1, 1, 4, -1}};
    for (const auto& s : scales) {
        const FixedScaleTransformationPtr view(new FixedScaleTransformation(s));
        if (!line.isNull()) {
            line->fillStyle(view, lineRecord);
            line->getClipMargin(view);
            const style::LineStyle& r = *lineRecord;
            if (!oneOf(r.fillColor, line->fillColor, line->noBorderFillColor)) differs("a line fill of another template");
            if (!oneOf(r.borderColor, line->borderColor) || !oneOf(r.centerColor, line->centerColor) ||
                !oneOf(r.arrowColor, line->arrowColor)) {
                differs("a line part coloured from elsewhere");
            }
            if (r.cap < 0 || r.cap > 2 || r.join < 0 || r.join > 2) differs("a cap or join outside the engine's rules");
        }
        if (!area.isNull()) {
            area->fillStyle(view, areaRecord);
            area->getClipMargin(view);
            const style::AreaStyle& r = *areaRecord;
            if (!oneOf(r.shadowColor, area->shadowColor)) differs("an area shadow of another template");
            if (r.shadowColor.isNull() && (r.shadowDx != 0 || r.shadowDy != 0)) differs("an offset without a shadow");
            paintSymbol(r.painter, engine, r.size);
        }
        if (!point.isNull()) {
            point->fillStyle(view, symbolRecord);
            point->getClipMargin(view);
            if (symbolRecord->painter.getObject() != point->painter.getObject()) differs("a painter of another template");
            paintSymbol(symbolRecord->painter, engine, symbolRecord->size);
        }
    }
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    using velmo::fuzz::joinParts;
    const char* const configs[] = {
        "line = { fillColor = \"red\" widthFunction = \"1:2 4:8\" borderColor = \"blue\" borderThreshold = \"3\" "
        "noBorderFillColor = \"green\" capRule = \"butt\" joinRule = \"miter\" centerColor = \"white\" "
        "centerWidth = \"0.5\" arrowColor = \"black\" arrowWidth = \"0.5\" }",
        "line = { width = \"3\" alternateColor = \"yellow\" alternateDistance = \"4\" capRule = \"Round\" } "
        "area = { fillColor = \"200,200,200\" borderColor = \"black\" borderWidth = \"0.5:1 8:3\" "
        "shadowColor = \"0,0,0,128\" shadowOffsetX = \"0.3\" shadowOffsetY = \"0.4\" shadowShiftGeometry = \"true\" "
        "symbol = { type = \"image\" url = \"pin.png\" size = \"2\" } }",
        "symbol = { type = \"svg\" file = \"a.svg\" width = \"1:8 10:24\" } "
        "area = { symbol = { type = \"circle\" fillColor = \"red\" borderColor = \"blue\" size = \"12\" } }",
        "symbol = { type = \"svg\" file = \"a.svg\" anchor = \"0.5,1\" size = \"16\" } "
        "line = { widthFunction = \"-1e308:2 1e308:8\" borderColor = \"blue\" }",
        "symbol = { class = \"com.kest.map.tarnel.layout.street.symbol.SymbolPainterVector\" type = \"x\" } "
        "area = { symbol = { type = \"rect\" borderColor = \"1,2\" } }",
    };
    for (const char* c : configs) {
        for (const char* w : {"", "2.5", "1:2 4:8 9", "0:2", "-1:4 nan:3", "1e308:1 1e-308:2"}) seeds.add(joinParts({c, w}));
    }
}
