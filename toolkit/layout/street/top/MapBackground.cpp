#include "toolkit/layout/street/top/MapBackground.h"

#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::street::top {

MapBackground::MapBackground() : geometry(new geo::DoubleGeometry()) {}

MapBackground::~MapBackground() = default;

void MapBackground::init(const ::com::kest::sdf::SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) {
    MapLayer::init(config, locator);
    color = util::sdf::SDFUtil::getColor(config, java::lang::String::fromUTF8("color"));
}

void MapBackground::paintStart(const ContextPtr&, const EnginePtr& engine, const TransformationPtr& transformation) {
    geometry->clear();
    transformation->getValidArea(geometry);
    // A layer built in code has no colour until one is set.
    if (color.isNull()) return;
    engine->setColor(color);
    engine->renderGeometry(geometry);
}

TOLV_REGISTER_CLASS_AT_LOAD(MapBackground)

}  // namespace com::kest::map::tarnel::layout::street::top
