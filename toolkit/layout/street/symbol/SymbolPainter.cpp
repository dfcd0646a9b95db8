#include "toolkit/layout/street/symbol/SymbolPainter.h"

#include "tolv/base/java/lang/NotImplemented.h"

namespace com::kest::map::tarnel::layout::street::symbol {

void SymbolPainter::paint(const render::RenderContextPtr&, const render::RenderEnginePtr&, const feature::FeaturePtr&,
                          double, double, double, double) {
    java::lang::throwNotImplemented();
}

void SymbolPainter::getBoundingBox(const render::RenderContextPtr&, const feature::FeaturePtr&, double, double, double,
                                   double, const geo::BoundingBoxPtr&) {
    java::lang::throwNotImplemented();
}

bool SymbolPainter::contains(const render::RenderContextPtr&, const feature::FeaturePtr&, double, double, double,
                             double, double, double, double) {
    java::lang::throwNotImplemented();
    return false;
}

void SymbolPainter::loadResources() { java::lang::throwNotImplemented(); }

void SymbolPainter::setResourcesLoadedListener(const util::ResourcesLoadedListenerPtr&) {
    java::lang::throwNotImplemented();
}

TOLV_REGISTER_CLASS_AT_LOAD(SymbolPainter)

}  // namespace com::kest::map::tarnel::layout::street::symbol
