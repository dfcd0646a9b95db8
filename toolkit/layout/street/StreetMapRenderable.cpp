#include "toolkit/layout/street/StreetMapRenderable.h"

#include <algorithm>

#include "debug/Debug.h"
#include "sdf/util/WildcardMatcher.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "toolkit/feature/loader/FeatureLoadRequest.h"
#include "toolkit/gui/TypeMappings.h"
#include "toolkit/layout/street/StreetMapLayerDatabase.h"
#include "toolkit/layout/street/StreetMapLayerElevation.h"
#include "toolkit/layout/street/StreetMapLayerFeature.h"
#include "toolkit/layout/street/transform/LinearPointTransformation.h"
#include "toolkit/util/sdf/SDFUtil.h"

namespace com::kest::map::tarnel::layout::street {

namespace lang = java::lang;
using ::com::kest::debug::Debug;
using ::com::kest::sdf::util::WildcardMatcher;
using feature::loader::FeatureLoadBlock;
using feature::loader::FeatureLoadRequest;
using feature::loader::FeatureLoadRequestPtr;
using lang::MonitorGuard;
using util::sdf::SDFUtil;

namespace {

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

bool isText(const lang::ObjectPtr& o) { return lang::Object::instanceOf(o, lang::String::classInfo().get()); }

bool isVector(const lang::ObjectPtr& o) { return lang::Object::instanceOf(o, java::util::Vector::classInfo().get()); }

// The vector at key with every element a text; a configuration is outside input.
java::util::VectorPtr namesAt(const StreetMapRenderable::NodePtr& node, const char* key) {
    const java::util::VectorPtr v = node->getVector(text(key), java::util::VectorPtr(new java::util::Vector()));
    for (std::int32_t i = 0; i < v->size(); ++i) {
        if (!isText(v->elementAt(i))) {
            node->throwError("element " + lang::String::valueOf(i) + text(" of '") + text(key) + text("' is not atomic"));
        }
    }
    return v;
}

bool holds(const StreetMapRenderable::LayerList& list, const MapLayerPtr& layer) {
    return std::find(list.begin(), list.end(), layer) != list.end();
}

}  // namespace

StreetMapRenderable::StreetMapRenderable()
    : layers(new util::table::OOHashtable()),
      drawGroupNames(new java::util::Vector()),
      labelOrderNames(new java::util::Vector()),
      loadOrderNames(new java::util::Vector()),
      labelGenerators(new labeling::LabelGeneratorMap()),
      dynamicFeatures(new feature::FeatureCollection(text("dynamic"))),
      labelMatcher(new labeling::LabelMatcher()),
      transformation(new transform::LinearPointTransformation()),
      clippingEngine(new geo::alg::BBClippingEngine()),
      hitZones(new java::util::Vector()),
      frameMatrix(new geo::PerspectiveMatrix()),
      motionMatrix(new geo::PerspectiveMatrix()),
      motionTransform(new geo::PerspectiveMatrix()) {
    transformation->setClippingEngine(clippingEngine);
}

StreetMapRenderable::~StreetMapRenderable() = default;

void StreetMapRenderable::checkAlive() {
    if (layers.isNull()) throw lang::NullPointerExceptionPtr(new lang::NullPointerException());
}

void StreetMapRenderable::init(const NodePtr& node, const LocatorPtr& locator) {
    checkAlive();
    initSettings(node, locator);
    initTransformation(node, locator);
    initLabelGenerators(node, locator);
    initLayers(node, locator);
}

void StreetMapRenderable::initSettings(const NodePtr& node, const LocatorPtr&) {
    background = SDFUtil::getColor(node, text("background"), render::RenderColorPtr());
    labelAtMotion = node->getBoolean(text("labelAtMotion"), false);
    repaintOnLoadStep = node->getBoolean(text("repaintOnLoadStep"), true);
}

void StreetMapRenderable::initTransformation(const NodePtr& node, const LocatorPtr& locator) {
    const NodePtr sub = node->getNode(text("displayTransformation"), NodePtr());
    if (sub.isNull()) {
        if (transformation->getSize() <= 0.0) transformation->setView(0.0, 0.0, 180.0);
        return;
    }
    const bool autoAdjust = sub->getBoolean(text("autoAdjust"), true);
    const TransformationPtr old = transformation;
    const TransformationPtr created(SDFUtil::createInstance(sub, locator, transform::DrawPointTransformation::classInfo().get(),
                                                           gui::TypeMappings::getTransformTypes()));
    transformation = created;
    if (!featureDatabase.isNull()) created->setProjection(featureDatabase->getCoreProjection());
    created->setOutput(old->getTargetBox());
    if (autoAdjust) {
        if (old->getSize() > 0.0) {
            created->setOutput(old->getTargetBox());
            created->setView(old->getPosition(), old->getSize());
            created->setRotation(old->getRotation());
        } else {
            if (Debug::infoEnabled) Debug::info(text("StreetMapRenderable.initTransformation(): show whole map"));
            const geo::BoundingBoxPtr box(new geo::BoundingBox());
            if (!featureDatabase.isNull()) featureDatabase->getBoundingBox(box);
            if (box->isEmpty()) {
                created->setView(0.0, 0.0, 180.0);
            } else {
                created->showBox(box);
            }
        }
    }
    created->setClippingEngine(clippingEngine);
}

void StreetMapRenderable::initLabelGenerators(const NodePtr& node, const LocatorPtr& locator) {
    const NodePtr sub = node->getNode(text("labelGenerator"), NodePtr());
    if (!sub.isNull()) labelGenerators->init(sub, locator);
}

void StreetMapRenderable::initLayers(const NodePtr& node, const LocatorPtr& locator) {
    const NodePtr layersNode = node->getNode(text("layers"));
    // The lists are checked before the old layers go, so a theme that fails here leaves the
    // tables as they were.
    const java::util::VectorPtr groups =
        node->getVector(text("drawGroups"), java::util::VectorPtr(new java::util::Vector()));
    for (std::int32_t i = 0; i < groups->size(); ++i) {
        const lang::ObjectPtr group = groups->elementAt(i);
        if (!isVector(group)) {
            node->throwError("element " + lang::String::valueOf(i) + text(" of 'drawGroups' is not a vector"));
        }
        const java::util::VectorPtr names(group);
        for (std::int32_t j = 0; j < names->size(); ++j) {
            if (!isText(names->elementAt(j))) {
                node->throwError("element " + lang::String::valueOf(j) + text(" of 'drawGroups' is not atomic"));
            }
        }
    }
    const java::util::VectorPtr load = namesAt(node, "loadOrder");
    const java::util::VectorPtr label = namesAt(node, "labelOrder");
    for (const java::util::EnumerationPtr e = layers->elements(); e->hasMoreElements();) {
        MapLayerPtr(e->nextElement())->removeAllMapLayerChangedListeners();
    }
    layers->clear();
    for (const java::util::EnumerationPtr keys = layersNode->keys(); keys->hasMoreElements();) {
        const lang::StringPtr key(keys->nextElement());
        try {
            registerLayer(createLayer(key, layersNode->getNode(key), locator));
        } catch (const lang::ExceptionPtr& e) {
            if (Debug::warningEnabled) Debug::warning(text("Could not create street map layer with name ") + key, e);
        }
    }
    drawGroupNames = groups;
    loadOrderNames = load;
    labelOrderNames = label;
    updateLayerTables();
}

MapLayerPtr StreetMapRenderable::createLayer(const lang::StringPtr& layerName, const NodePtr& node,
                                             const LocatorPtr& locator) {
    const MapLayerPtr layer(
        SDFUtil::createInstance(node, locator, MapLayer::classInfo().get(), gui::TypeMappings::getMapLayerTypes()));
    layer->setName(layerName);
    if (lang::Object::instanceOf(layer, StreetMapLayerFeature::classInfo().get())) {
        StreetMapLayerFeaturePtr(layer)->initLabelGenerators(node, labelGenerators);
    }
    return layer;
}

void StreetMapRenderable::registerLayer(const MapLayerPtr& layer) {
    removeLayer(layer->getName());
    layer->addMapLayerChangedListener(MapLayerChangedListenerPtr(this));
    if (lang::Object::instanceOf(layer, StreetMapLayerDatabase::classInfo().get())) {
        StreetMapLayerDatabasePtr(lang::ObjectPtr(layer))->setFeatureDatabase(featureDatabase);
    }
    if (lang::Object::instanceOf(layer, StreetMapLayerElevation::classInfo().get())) {
        StreetMapLayerElevationPtr(lang::ObjectPtr(layer))->setElevationDatabase(elevationDatabase);
    }
    layers->put(layer->getName(), layer);
}

MapLayerPtr StreetMapRenderable::unregisterLayer(const lang::StringPtr& layerName) {
    const MapLayerPtr layer(layers->remove(layerName));
    if (!layer.isNull()) {
        layer->removeMapLayerChangedListener(MapLayerChangedListenerPtr(this));
        layer->removeAllMapLayerChangedListeners();
    }
    return layer;
}

StreetMapRenderable::LayerList StreetMapRenderable::getLayersByName(const java::util::VectorPtr& names) {
    LayerList list;
    if (names.isNull()) return list;
    for (std::int32_t i = 0; i < names->size(); ++i) {
        const MapLayerPtr layer(layers->get(names->elementAt(i)));
        if (!layer.isNull()) list.push_back(layer);
    }
    return list;
}

bool StreetMapRenderable::inAnyGroup(const MapLayerPtr& layer) const {
    for (const LayerList& group : drawGroups) {
        if (holds(group, layer)) return true;
    }
    return false;
}

void StreetMapRenderable::updateLayerTables() {
    drawGroups.clear();
    for (std::int32_t i = 0; i < drawGroupNames->size(); ++i) {
        LayerList group = getLayersByName(java::util::VectorPtr(drawGroupNames->elementAt(i)));
        if (!group.empty()) drawGroups.push_back(std::move(group));
    }
    labelOrder = getLayersByName(labelOrderNames);
    loadOrder = getLayersByName(loadOrderNames);
    for (const java::util::EnumerationPtr e = layers->elements(); e->hasMoreElements();) {
        const MapLayerPtr layer(e->nextElement());
        if (!inAnyGroup(layer)) drawGroups.push_back(LayerList{layer});
        if (!holds(loadOrder, layer)) loadOrder.push_back(layer);
        if (!holds(labelOrder, layer)) labelOrder.push_back(layer);
    }
    std::size_t largest = std::max(labelOrder.size(), loadOrder.size());
    for (const LayerList& group : drawGroups) largest = std::max(largest, group.size());
    const auto capacity = static_cast<std::int32_t>(largest);
    if (activeLayers.isNull() || activeLayers->length < capacity) activeLayers = LayersPtr(new Layers(capacity));
    activeLayerCount = 0;
    tablesBuilt = true;
}

void StreetMapRenderable::setFeatureDatabase(const feature::FeatureDatabasePtr& database) {
    checkAlive();
    if (!featureDatabase.isNull()) featureDatabase->removeCollection(text("dynamic"));
    featureDatabase = database;
    featureDatabase->addCollection(dynamicFeatures);
}

void StreetMapRenderable::setElevationDatabase(const terrain::ElevationDatabasePtr& database) {
    checkAlive();
    elevationDatabase = database;
    for (const java::util::EnumerationPtr e = layers->elements(); e->hasMoreElements();) {
        const lang::ObjectPtr layer = e->nextElement();
        if (lang::Object::instanceOf(layer, StreetMapLayerElevation::classInfo().get())) {
            StreetMapLayerElevationPtr(layer)->setElevationDatabase(database);
        }
    }
}

terrain::ElevationDatabasePtr StreetMapRenderable::getElevationDatabase() { return elevationDatabase; }

feature::FeatureDatabasePtr StreetMapRenderable::getFeatureDatabase() { return featureDatabase; }

void StreetMapRenderable::addFeature(const feature::FeaturePtr& f) {
    checkAlive();
    dynamicFeatures->add(f);
}

void StreetMapRenderable::removeFeatures(const lang::StringPtr& type) {
    checkAlive();
    std::vector<std::int64_t> ids;
    const feature::FeatureEnumerationPtr e = dynamicFeatures->getFeatures();
    for (feature::FeaturePtr f = e->nextFeature(); !f.isNull(); f = e->nextFeature()) {
        if (!f->type.isNull() && f->type->equals(type)) ids.push_back(f->id);
    }
    for (const std::int64_t id : ids) dynamicFeatures->removeById(id);
}

void StreetMapRenderable::clearFeatures() {
    checkAlive();
    dynamicFeatures->clear();
}

void StreetMapRenderable::removeFeature(std::int64_t id) {
    checkAlive();
    dynamicFeatures->removeById(id);
}

feature::FeatureEnumerationPtr StreetMapRenderable::getFeatures() {
    checkAlive();
    return dynamicFeatures->getFeatures();
}

feature::FeaturePtr StreetMapRenderable::getFeature(std::int64_t id) {
    checkAlive();
    return dynamicFeatures->getFeature(id);
}

MapLayerPtr StreetMapRenderable::getLayer(const lang::StringPtr& layerName) {
    checkAlive();
    return MapLayerPtr(layers->get(layerName));
}

java::util::EnumerationPtr StreetMapRenderable::getLayers() {
    checkAlive();
    return layers->elements();
}

void StreetMapRenderable::addLayer(const MapLayerPtr& layer) {
    checkAlive();
    registerLayer(layer);
    updateLayerTables();
    requestRender();
}

void StreetMapRenderable::addLayerFromNode(const lang::StringPtr& layerName, const NodePtr& node,
                                           const LocatorPtr& locator) {
    addLayer(createLayer(layerName, node, locator));
}

MapLayerPtr StreetMapRenderable::removeLayer(const lang::StringPtr& layerName) {
    checkAlive();
    const MapLayerPtr layer = unregisterLayer(layerName);
    if (!layer.isNull()) {
        updateLayerTables();
        requestRender();
    }
    return layer;
}

void StreetMapRenderable::removeLayerInstance(const MapLayerPtr& layer) {
    checkAlive();
    const lang::StringPtr layerName = layer->getName();
    if (MapLayerPtr(layers->get(layerName)) == layer) removeLayer(layerName);
}

StreetMapRenderable::TransformationPtr StreetMapRenderable::getTransformation() { return transformation; }

void StreetMapRenderable::setTransformation(const TransformationPtr& t) {
    transformation = t;
    t->setClippingEngine(clippingEngine);
}

bool StreetMapRenderable::isLayerEnabled(const lang::StringPtr& layerName) {
    const MapLayerPtr layer = getLayer(layerName);
    return !layer.isNull() && layer->isEnabled();
}

bool StreetMapRenderable::isLayerActive(const lang::StringPtr& layerName) { return isLayerEnabled(layerName); }

void StreetMapRenderable::appendLayerRequests(const MapLayerPtr& layer, const java::util::VectorPtr& requests) {
    if (synchronousLoad || !autoLoad) return;
    if (!lang::Object::instanceOf(layer, StreetMapLayerFeature::classInfo().get())) return;
    if (!layer->isVisible(ContextPtr(), transformation)) return;
    const StreetMapLayerFeature::RequestsPtr own = StreetMapLayerFeaturePtr(layer)->getLoadRequests(transformation);
    // Copies: the layer rewrites its own requests in place on the painting thread while the
    // worker may still be loading this block.
    for (std::int32_t i = 0; i < own->length; ++i) {
        requests->addElement(FeatureLoadRequestPtr(new FeatureLoadRequest((*own)[i])));
    }
}

void StreetMapRenderable::loadEnabledLayers(const java::util::VectorPtr& requests) {
    const std::int32_t n = requests->size();
    if (n == 0) return;
    const FeatureLoadBlock::RequestsPtr array(new FeatureLoadBlock::Requests(n));
    for (std::int32_t i = 0; i < n; ++i) (*array)[i] = FeatureLoadRequestPtr(requests->elementAt(i));
    featureDatabase->loadAsync(BlockPtr(new FeatureLoadBlock(array)), feature::loader::RequestListenerPtr(this));
}

void StreetMapRenderable::setLayerEnabled(const lang::StringPtr& layerName, bool on) {
    MonitorGuard guard(this);
    const MapLayerPtr layer = getLayer(layerName);
    if (layer.isNull() || layer->isEnabled() == on) return;
    layer->setEnabled(on);
    if (on) {
        const java::util::VectorPtr requests(new java::util::Vector());
        appendLayerRequests(layer, requests);
        loadEnabledLayers(requests);
    }
    requestRender();
}

void StreetMapRenderable::setLayersEnabled(const lang::StringPtr& pattern, bool on) {
    MonitorGuard guard(this);
    checkAlive();
    const lang::TypedPtr<WildcardMatcher, lang::ObjectPtr> matcher(new WildcardMatcher(pattern));
    const java::util::VectorPtr requests(new java::util::Vector());
    bool switched = false;
    for (const java::util::EnumerationPtr e = layers->elements(); e->hasMoreElements();) {
        const MapLayerPtr layer(e->nextElement());
        if (layer->isEnabled() == on || !matcher->matches(layer->getName())) continue;
        layer->setEnabled(on);
        switched = true;
        if (on) appendLayerRequests(layer, requests);
    }
    loadEnabledLayers(requests);
    if (switched) requestRender();
}

lang::StringPtr StreetMapRenderable::getLayerStates() {
    checkAlive();
    const lang::StringBufferPtr out(new lang::StringBuffer());
    bool first = true;
    for (const java::util::EnumerationPtr e = layers->elements(); e->hasMoreElements();) {
        const MapLayerPtr layer(e->nextElement());
        if (!first) out->append(text(","));
        first = false;
        out->append(layer->getName());
        out->append(text(layer->isEnabled() ? "=true" : "=false"));
    }
    return out->toString();
}

bool StreetMapRenderable::isSynchronousLoad() { return synchronousLoad; }
void StreetMapRenderable::setSynchronousLoad(bool on) { synchronousLoad = on; }
void StreetMapRenderable::setRepaintOnLoad(bool on) { repaintOnLoad = on; }
bool StreetMapRenderable::isRepaintOnLoad() { return repaintOnLoad; }
void StreetMapRenderable::setRepaintOnLoadStep(bool on) { repaintOnLoadStep = on; }
bool StreetMapRenderable::isRepaintOnLoadStep() { return repaintOnLoadStep; }
bool StreetMapRenderable::isAutoLoad() { return autoLoad; }
void StreetMapRenderable::setAutoLoad(bool on) { autoLoad = on; }
void StreetMapRenderable::setFrameImageEnabled(bool on) { frameImageEnabled = on; }
bool StreetMapRenderable::isFrameImageEnabled() { return frameImageEnabled; }
void StreetMapRenderable::setReuseFrameAtMotion(bool on) { reuseFrameAtMotion = on; }
bool StreetMapRenderable::isReuseFrameAtMotion() { return reuseFrameAtMotion; }

void StreetMapRenderable::mapLayerChanged(const MapLayerPtr&) { requestRender(); }

void StreetMapRenderable::dispose() {
    {
        // Only locks further down the order are taken under this monitor.
        MonitorGuard guard(this);
        checkAlive();
        const lang::ObjectArrayPtr names = layers->keysToArray();
        for (std::int32_t i = 0; i < names->length; ++i) unregisterLayer(lang::StringPtr((*names)[i]));
        if (!dynamicFeatures.isNull()) {
            if (!featureDatabase.isNull()) featureDatabase->removeCollection(text("dynamic"));
            dynamicFeatures->clear();
            dynamicFeatures = feature::FeatureCollectionPtr();
        }
        featureDatabase = feature::FeatureDatabasePtr();
        layers = util::table::OOHashtablePtr();
        drawGroupNames = java::util::VectorPtr();
        labelOrderNames = java::util::VectorPtr();
        loadOrderNames = java::util::VectorPtr();
        drawGroups.clear();
        labelOrder.clear();
        loadOrder.clear();
        activeLayers = LayersPtr();
        activeLayerCount = 0;
        background = render::RenderColorPtr();
        transformation = TransformationPtr();
        elevationDatabase = terrain::ElevationDatabasePtr();
        labelMatcher = labeling::LabelMatcherPtr();
        labelGenerators->dispose();
        labelGenerators = labeling::LabelGeneratorMapPtr();
        clippingEngine = geo::alg::BBClippingEnginePtr();
        hitZones = java::util::VectorPtr();
        frameImage = render::OfflineRenderImagePtr();
        AnimationRenderable::dispose();
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(StreetMapRenderable)

}  // namespace com::kest::map::tarnel::layout::street
