#include "toolkit/layout/street/top/StatisticsLayer.h"

#include "base/Saturate.h"
#include "tolv/base/java/lang/Double.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::street::top {

namespace lang = java::lang;
using lang::Double;
using util::sdf::SDFUtil;

namespace {
lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }
}  // namespace

StatisticsLayer::StatisticsLayer()
    : font(new render::RenderFont(text("Arial"), 0, 10)), textColor(new render::RenderColor(0.0f, 0.0f, 0.0f)) {}

StatisticsLayer::~StatisticsLayer() = default;

void StatisticsLayer::init(const ::com::kest::sdf::SDFNodePtr& config,
                           const util::locator::StreamLocatorPtr& locator) {
    MapLayer::init(config, locator);
    textColor = SDFUtil::getColor(config, text("textColor"), textColor);
    textBorderColor = SDFUtil::getColor(config, text("textBorderColor"), textBorderColor);
}

void StatisticsLayer::paintOverFrame(const ContextPtr&, const EnginePtr& engine,
                                     const TransformationPtr& transformation) {
    engine->setFont(font);
    const double step = engine->getFontAscent() + engine->getFontDescent() + 5.0;
    double y = engine->getFontAscent() + 10.0;
    const double ppm = transformation->getPixelsPerMeter();
    // The view's failure values (0, -1, -2) measure no width.
    const double kilometres =
        ppm > 0.0 ? ::com::kest::base::saturatingCast<std::int32_t>(transformation->getTargetBox()->width / ppm) * 0.001
                  : 0.0;
    const geo::DoublePointPtr centre = transformation->getPosition();
    const geo::BoundingRegionPtr region = transformation->getSourceRegion();
    const lang::StringPtr box = region->getSize() > 0 ? region->getBox(0)->toString() : text("null");
    const lang::StringPtr lines[] = {
        "PPU: " + Double::toString(transformation->ppu),
        "Size: " + Double::toString(transformation->getSize()),
        "PPM: " + Double::toString(ppm),
        "Meter: " + Double::toString(kilometres),
        "CenterX: " + Double::toString(centre->x),
        "CenterY: " + Double::toString(centre->y),
        "BoundingBox: " + box,
    };
    for (const lang::StringPtr& line : lines) {
        drawText(engine, transformation, line, 10.0, y);
        y += step;
    }
}

void StatisticsLayer::drawText(const EnginePtr& engine, const TransformationPtr&, const lang::StringPtr& line,
                               double x, double y) {
    if (!textBorderColor.isNull()) {
        engine->setColor(textBorderColor);
        engine->renderStringBorder(line, x, y);
    }
    engine->setColor(textColor);
    engine->renderString(line, x, y);
}

TOLV_REGISTER_CLASS_AT_LOAD(StatisticsLayer)

}  // namespace com::kest::map::tarnel::layout::street::top
