// The street map's loading: the load block of a view, synchronous and worker-thread loads, the
// trimming of the feature cache, the request events and the debug description of the view.
#include <vector>

#include "debug/Debug.h"
#include "debug/Profiler.h"
#include "runtime/platform/Clock.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/layout/street/MapRenderableEvent.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"
#include "toolkit/layout/street/StreetMapRenderable.h"
#include "toolkit/layout/street/tiles/StreetMapLayerTiles.h"
#include "toolkit/render/RenderEngineExtLoad.h"

namespace com::kest::map::tarnel::layout::street {

namespace lang = java::lang;
using ::com::kest::debug::Debug;
using ::com::kest::debug::Profiler;
using feature::loader::FeatureLoadBlock;
using feature::loader::FeatureLoadRequest;
using feature::loader::FeatureLoadRequestPtr;
using feature::loader::RequestEvent;

namespace {

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

bool isFeatureLayer(const MapLayerPtr& layer) {
    return lang::Object::instanceOf(layer, StreetMapLayerFeature::classInfo().get());
}

render::RenderEngineExtLoadPtr loadExtension(const render::RenderEnginePtr& engine) {
    if (engine.isNull() || !lang::Object::instanceOf(engine, render::RenderEngineExtLoad::classInfo().get())) {
        return render::RenderEngineExtLoadPtr();
    }
    return render::RenderEngineExtLoadPtr(lang::ObjectPtr(engine));
}

}  // namespace

void StreetMapRenderable::selectVisibleLayers(const ContextPtr& context, const TransformationPtr& t) {
    const auto n = static_cast<std::int32_t>(loadOrder.size());
    if (activeLayers.isNull() || activeLayers->length < n) activeLayers = LayersPtr(new Layers(n));
    activeLayerCount = 0;
    for (const MapLayerPtr& layer : loadOrder) {
        if (layer->isVisible(context, t)) (*activeLayers)[activeLayerCount++] = layer;
    }
}

StreetMapRenderable::BlockPtr StreetMapRenderable::getLoadRequests(const EnginePtr& engine,
                                                                   const TransformationPtr& t) {
    lang::MonitorGuard guard(this);
    checkAlive();
    fitTransformation(engine, t);
    if (!t->isValid()) {
        if (Debug::warningEnabled) {
            Debug::warning(text("invalid transformation in StreetMapRenderable.getLoadRequests(): ") + t->toString());
        }
        return BlockPtr();
    }
    selectVisibleLayers(ContextPtr(), t);
    std::vector<FeatureLoadRequestPtr> requests;
    bool tiles = false;
    for (std::int32_t i = 0; i < activeLayerCount; ++i) {
        const MapLayerPtr layer = (*activeLayers)[i];
        if (isFeatureLayer(layer)) {
            const StreetMapLayerFeature::RequestsPtr own = StreetMapLayerFeaturePtr(layer)->getLoadRequests(t);
            // Copies: the next call rewrites the layer's own requests while a worker loads this block.
            for (std::int32_t j = 0; j < own->length; ++j) {
                requests.push_back(FeatureLoadRequestPtr(new FeatureLoadRequest((*own)[j])));
            }
        } else if (lang::Object::instanceOf(layer, tiles::StreetMapLayerTiles::classInfo().get())) {
            tiles = true;
        }
    }
    if (!requests.empty()) {
        const FeatureLoadBlock::RequestsPtr array(new FeatureLoadBlock::Requests(static_cast<std::int32_t>(requests.size())));
        for (std::size_t i = 0; i < requests.size(); ++i) (*array)[static_cast<std::int32_t>(i)] = requests[i];
        return BlockPtr(new FeatureLoadBlock(array));
    }
    return tiles ? BlockPtr(new FeatureLoadBlock()) : BlockPtr();
}

void StreetMapRenderable::prepareLayersForLoad(const TransformationPtr& t) {
    selectVisibleLayers(ContextPtr(), t);
    for (std::int32_t i = 0; i < activeLayerCount; ++i) (*activeLayers)[i]->prepareLoad(t);
}

void StreetMapRenderable::load(const EnginePtr& engine, const TransformationPtr& t, const ContextPtr& context) {
    lang::MonitorGuard guard(this);
    checkAlive();
    if (engine.isNull() || t.isNull() || !t->isValid()) return;
    fitTransformation(engine, t);
    prepareLayersForLoad(t);
    const BlockPtr block = getLoadRequests(engine, t);
    cleanupIfNeeded(engine, t, context, block);
    if (!block.isNull()) {
        featureDatabase->load(block);
    } else if (Debug::warningEnabled) {
        Debug::warning(text("invalid request in StreetMapRenderable.load(") + t->toString() + text(")"));
    }
    selectVisibleLayers(ContextPtr(), t);
    for (std::int32_t i = 0; i < activeLayerCount; ++i) (*activeLayers)[i]->load(t);
    const render::RenderEngineExtLoadPtr ext = loadExtension(engine);
    if (!ext.isNull()) ext->loadCompleted(t);
}

void StreetMapRenderable::loadView(const EnginePtr& engine, const ContextPtr& context) {
    checkAlive();
    load(engine, transformation->copy(), context);
}

StreetMapRenderable::BlockPtr StreetMapRenderable::loadAsync(const EnginePtr& engine, const TransformationPtr& view,
                                                             const ContextPtr& context, bool cleanupCache) {
    lang::MonitorGuard guard(this);
    checkAlive();
    const TransformationPtr t = view.isNull() ? transformation->copy() : view;
    if (!t->isValid()) return BlockPtr();
    fitTransformation(engine, t);
    stopLoading(engine, context);
    pendingBlock = getLoadRequests(engine, t);
    if (cleanupCache) cleanupIfNeeded(engine, t, context, pendingBlock);
    if (!pendingBlock.isNull()) featureDatabase->loadAsync(pendingBlock, feature::loader::RequestListenerPtr(this));
    selectVisibleLayers(ContextPtr(), t);
    for (std::int32_t i = 0; i < activeLayerCount; ++i) (*activeLayers)[i]->loadAsync(t);
    const render::RenderEngineExtLoadPtr ext = loadExtension(engine);
    if (!ext.isNull()) ext->startLoading(t);
    return pendingBlock;
}

StreetMapRenderable::BlockPtr StreetMapRenderable::loadViewAsync(const EnginePtr& engine, const ContextPtr& context,
                                                                 bool cleanupCache) {
    lang::MonitorGuard guard(this);
    checkAlive();
    fitTransformation(engine, transformation);
    return loadAsync(engine, transformation->copy(), context, cleanupCache);
}

void StreetMapRenderable::stopLoading(const EnginePtr& engine, const ContextPtr&) {
    lang::MonitorGuard guard(this);
    checkAlive();
    // The block stays set: a second stop aborts it again.
    if (!pendingBlock.isNull()) featureDatabase->abort(pendingBlock);
    selectVisibleLayers(ContextPtr(), TransformationPtr());
    for (std::int32_t i = 0; i < activeLayerCount; ++i) (*activeLayers)[i]->stopLoading();
    const render::RenderEngineExtLoadPtr ext = loadExtension(engine);
    if (!ext.isNull()) ext->abortLoading();
}

StreetMapRenderable::SelectorsPtr StreetMapRenderable::getSelectors(const EnginePtr& engine,
                                                                    const TransformationPtr& t) {
    lang::MonitorGuard guard(this);
    checkAlive();
    if (t.isNull() || !t->isValid()) return SelectorsPtr();
    if (!engine.isNull()) fitTransformation(engine, t);
    selectVisibleLayers(ContextPtr(), t);
    std::vector<feature::FeatureSelectorPtr> all;
    for (std::int32_t i = 0; i < activeLayerCount; ++i) {
        const MapLayerPtr layer = (*activeLayers)[i];
        if (!isFeatureLayer(layer)) continue;
        const SelectorsPtr own = StreetMapLayerFeaturePtr(layer)->getSelectors(t);
        for (std::int32_t j = 0; j < own->length; ++j) all.push_back((*own)[j]);
    }
    const SelectorsPtr array(new feature::FeatureCollection::Selectors(static_cast<std::int32_t>(all.size())));
    for (std::size_t i = 0; i < all.size(); ++i) (*array)[static_cast<std::int32_t>(i)] = all[i];
    return array;
}

StreetMapRenderable::SelectorsPtr StreetMapRenderable::getViewSelectors(const EnginePtr& engine) {
    checkAlive();
    return getSelectors(engine, transformation);
}

feature::FeatureEnumerationPtr StreetMapRenderable::getFeaturesInView(const EnginePtr& engine,
                                                                      const TransformationPtr& t) {
    const SelectorsPtr selectors = getSelectors(engine, t);
    if (selectors.isNull()) return feature::FeatureEnumerationPtr();
    return featureDatabase->getFeatures(selectors);
}

feature::FeatureEnumerationPtr StreetMapRenderable::getViewFeatures(const EnginePtr& engine) {
    checkAlive();
    return getFeaturesInView(engine, transformation);
}

void StreetMapRenderable::cleanupIfNeeded(const EnginePtr& engine, const TransformationPtr& t,
                                          const ContextPtr& context, const BlockPtr& block) {
    if (!context.isNull() && context->isMemoryLow()) cleanup(engine, t, block);
}

void StreetMapRenderable::clearCache() { cleanup(EnginePtr(), TransformationPtr(), BlockPtr()); }

void StreetMapRenderable::cleanup(const EnginePtr& engine, const TransformationPtr& t, const BlockPtr& block) {
    lang::MonitorGuard guard(this);
    checkAlive();
    if (featureDatabase.isNull()) return;
    const bool profiling = Profiler::enabled.load();
    const std::int64_t start = profiling ? platform::steadyClockMillis() : 0;
    const std::int64_t before = profiling ? featureDatabase->getFeatureCount() : 0;
    std::int64_t after = before;
    for (const java::util::EnumerationPtr e = layers->elements(); e->hasMoreElements();) {
        MapLayerPtr(e->nextElement())->clear(t);
    }
    if (!t.isNull() && t->isValid()) {
        feature::FeatureDatabase::RequestsPtr keep;
        if (!block.isNull()) {
            keep = block->requests;
        } else {
            // The database keeps by requests: one per selector of the view.
            const SelectorsPtr selectors = getSelectors(engine, t);
            if (!selectors.isNull()) {
                keep = FeatureLoadBlock::RequestsPtr(new FeatureLoadBlock::Requests(selectors->length));
                for (std::int32_t i = 0; i < selectors->length; ++i) {
                    (*keep)[i] = FeatureLoadRequestPtr(new FeatureLoadRequest((*selectors)[i]));
                }
            }
        }
        if (!keep.isNull()) featureDatabase->setActiveRequests(keep);
        if (profiling) after = featureDatabase->getFeatureCount();
    } else {
        featureDatabase->clearAll();
    }
    if (!profiling) return;
    const std::int64_t dropped = before - after;
    lang::StringPtr detail = "cleared " + lang::String::valueOf(dropped) + text(" of ") + lang::String::valueOf(before) +
                             text(" features");
    if (before > 0) detail = detail + text("(") + lang::String::valueOf(dropped * 100 / before) + text("%)");
    Profiler::profile(text("cleanup"), platform::steadyClockMillis() - start, detail);
}

void StreetMapRenderable::requestEvent(const feature::loader::RequestEventPtr& event) {
    const std::int32_t kind = event->type;
    const render::RenderablePtr self(this);
    if (kind == RequestEvent::REQUESTS_STARTED) {
        fireRenderableEvent(MapRenderableEventPtr(new MapRenderableEvent(self, MapRenderableEvent::LOADING_STARTED)));
    } else if (kind == RequestEvent::REQUESTS_DONE || kind == RequestEvent::REQUESTS_ABORTED ||
               kind == RequestEvent::REQUESTS_ERROR) {
        fireRenderableEvent(MapRenderableEventPtr(new MapRenderableEvent(self, MapRenderableEvent::LOADING_DONE)));
    }
    if (!repaintOnLoad || synchronousLoad) return;
    const bool ended = kind == RequestEvent::REQUESTS_DONE || kind == RequestEvent::REQUESTS_ABORTED ||
                       kind == RequestEvent::REQUESTS_ERROR;
    if (ended || (kind == RequestEvent::REQUESTS_STEP && repaintOnLoadStep)) requestRender();
}

lang::StringPtr StreetMapRenderable::getDebugInfo(const EnginePtr& engine, const TransformationPtr& t) {
    checkAlive();
    const lang::StringBufferPtr out(new lang::StringBuffer());
    out->append(text("PPU: "));
    out->append(lang::Double::toString(t->ppu));
    out->append(text(" (detail "));
    out->append(lang::Double::toString(t->getDetail()));
    out->append(text(", quality "));
    out->append(lang::Double::toString(t->getQuality()));
    out->append(text(")\nCenter: "));
    out->append(t->getPosition()->toString());
    out->append(text("\nSize: "));
    out->append(lang::Double::toString(t->getSize()));
    out->append(text("\nBB: "));
    out->append(t->getSourceRegion()->getBox(0)->toString());
    out->append(text("\n"));
    out->append(featureDatabase->getCollectionSummary());
    out->append(text("Load Request:\n"));
    const BlockPtr block = getLoadRequests(engine, t);
    out->append(block.isNull() ? text("null") : block->toString());
    return out->toString();
}

}  // namespace com::kest::map::tarnel::layout::street
