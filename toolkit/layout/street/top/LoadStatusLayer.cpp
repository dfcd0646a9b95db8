#include "toolkit/layout/street/top/LoadStatusLayer.h"

#include "toolkit/feature/loader/LoadStatus.h"
#include "toolkit/layout/labeling/UntransformedDrawing.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::street::top {

namespace lang = java::lang;
using util::sdf::SDFUtil;

namespace {
lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }
}  // namespace

LoadStatusLayer::LoadStatusLayer()
    : font(new render::RenderFont(text("Arial"), 0, 10)), textColor(new render::RenderColor(0.0f, 0.0f, 0.0f)) {}

LoadStatusLayer::~LoadStatusLayer() = default;

void LoadStatusLayer::init(const ::com::kest::sdf::SDFNodePtr& config,
                           const util::locator::StreamLocatorPtr& locator) {
    MapLayer::init(config, locator);
    font = SDFUtil::getFont(config, text("font"), font);
    textColor = SDFUtil::getColor(config, text("textColor"), textColor);
    foregroundColor = SDFUtil::getColor(config, text("foregroundColor"), foregroundColor);
    backgroundColor = SDFUtil::getColor(config, text("backgroundColor"), backgroundColor);
}

void LoadStatusLayer::removeAllMapLayerChangedListeners() {
    setFeatureDatabase(feature::FeatureDatabasePtr());
    MapLayer::removeAllMapLayerChangedListeners();
}

void LoadStatusLayer::setFeatureDatabase(const feature::FeatureDatabasePtr& newDatabase) {
    const feature::FeatureDatabaseListenerPtr self(this);
    if (!database.isNull()) database->removeDatabaseListener(self);
    database = newDatabase;
    if (!database.isNull()) database->addDatabaseListener(self);
}

void LoadStatusLayer::databaseEvent(const feature::FeatureDatabaseEventPtr&) {}

void LoadStatusLayer::resetLineOffset() { lineOffset = 0.0; }

void LoadStatusLayer::paintOverFrame(const ContextPtr&, const EnginePtr& engine, const TransformationPtr&) {
    const labeling::UntransformedDrawing screen(*engine);
    const feature::FeatureDatabasePtr db = database;
    if (db.isNull()) return;
    engine->setFont(font);
    resetLineOffset();
    const util::ObjectEnumerationPtr names = db->getLoaderNames();
    for (lang::ObjectPtr next = names->nextElement(); !next.isNull(); next = names->nextElement()) {
        const lang::StringPtr loaderName(next);
        const feature::loader::FeatureLoaderPtr loader = db->getLoader(loaderName);
        if (!loader.isNull()) paintLoaderStatus(engine, loaderName, loader);
    }
}

void LoadStatusLayer::paintLoaderStatus(const EnginePtr& engine, const lang::StringPtr&,
                                        const feature::loader::FeatureLoaderPtr& loader) {
    const feature::loader::LoadStatusPtr status(new feature::loader::LoadStatus());
    loader->getLoadStatus(status);
    if (status->loading == 0) return;
    const double p = status->progress;
    const lang::StringPtr label = status->text.isNull() ? text("") : status->text;
    const geo::BoundingBoxPtr b = engine->getBounds();
    const double a = engine->getFontAscent();
    const double x = b->x + 2.0;
    const double y = b->y + lineOffset + 2.0;
    const double w = engine->getFontWidth(label) + 4.0;
    const double h = a + engine->getFontDescent() + 4.0;
    if (!backgroundColor.isNull() && p < 1.0) {
        engine->setColor(backgroundColor);
        engine->renderFilledRectangle(x + p * w + 2.0, y + 2.0, (1 - p) * w, h);
    }
    if (!foregroundColor.isNull() && p > 0.0) {
        engine->setColor(foregroundColor);
        engine->renderFilledRectangle(x + 2.0, y + 2.0, p * w, h);
    }
    engine->setColor(textColor);
    engine->renderString(label, x + 4.0, y + a + 4.0);
    lineOffset = y + h;
}

TOLV_REGISTER_CLASS_AT_LOAD(LoadStatusLayer)

}  // namespace com::kest::map::tarnel::layout::street::top
