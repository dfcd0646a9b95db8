#include "toolkit/layout/street/StreetMapLayerFeature.h"

#include <limits>
#include <new>
#include <vector>

#include "base/Saturate.h"
#include "debug/Debug.h"
#include "sdf/util/SDFStringTokenizer.h"
#include "tolv/base/java/lang/Exception.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/DoublePointBuffer.h"

namespace com::kest::map::tarnel::layout::street {

namespace lang = java::lang;
using ::com::kest::debug::Debug;
using ::com::kest::sdf::SDFNodePtr;
using ::com::kest::sdf::util::SDFStringTokenizer;
using ::com::kest::sdf::util::SDFStringTokenizerPtr;
using feature::FeaturePtr;
using feature::FeatureSelector;
using feature::FeatureSelectorPtr;
using feature::loader::FeatureLoadRequest;
using feature::loader::FeatureLoadRequestPtr;

namespace {

lang::StringPtr text(const char* s) { return lang::String::fromUTF8(s); }

// The tokens of s between "," and ";"; blanks stay part of them.
std::vector<lang::StringPtr> splitList(const lang::StringPtr& s) {
    std::vector<lang::StringPtr> tokens;
    const SDFStringTokenizerPtr tokenizer = SDFStringTokenizer::obtain();
    try {
        tokenizer->reset(s, text(",;"));
        while (tokenizer->hasMoreTokens()) tokens.push_back(tokenizer->nextToken());
    } catch (...) {
        SDFStringTokenizer::release(tokenizer);
        throw;
    }
    SDFStringTokenizer::release(tokenizer);
    return tokens;
}

// The texts of the node's vector at key; any other element fails on the node.
std::vector<lang::StringPtr> textsOf(const SDFNodePtr& node, const java::util::VectorPtr& v, const char* key) {
    std::vector<lang::StringPtr> texts;
    const std::int32_t n = v->size();
    for (std::int32_t i = 0; i < n; ++i) {
        const lang::ObjectPtr element = v->elementAt(i);
        if (!lang::String::classInfo()->isInstance(element)) {
            node->throwError("element " + lang::String::valueOf(i) + text(" of '") + text(key) +
                             text("' is not atomic"));
        }
        texts.push_back(lang::StringPtr(element));
    }
    return texts;
}

}  // namespace

StreetMapLayerFeature::StreetMapLayerFeature()
    : selectors(new Selectors(0)),
      loadRequests(new Requests(0)),
      labelGenerators(new java::util::Vector()),
      loadPropertyNames(new java::util::Vector()),
      features(new util::buffer::ObjectBuffer()),
      labelFeatures(new util::buffer::ObjectBuffer()) {}

StreetMapLayerFeature::~StreetMapLayerFeature() = default;

void StreetMapLayerFeature::init(const SDFNodePtr& config, const util::locator::StreamLocatorPtr& locator) {
    MapLayer::init(config, locator);
    const SDFNodePtr featuresNode(config->getNode(text("features"), SDFNodePtr()));
    if (featuresNode.isNull()) {
        setSelectors(SelectorsPtr(new Selectors(0)));
        return;
    }
    std::vector<FeatureSelectorPtr> made;
    const lang::StringPtr type = featuresNode->getString(text("type"), lang::StringPtr());
    const java::util::VectorPtr types = featuresNode->getVector(text("types"), java::util::VectorPtr());
    if (!type.isNull() || !types.isNull()) {
        std::vector<lang::StringPtr> list;
        if (!types.isNull()) list = textsOf(featuresNode, types, "types");
        if (!type.isNull()) list.push_back(type);
        for (const lang::StringPtr& entry : list) {
            for (const lang::StringPtr& token : splitList(entry)) {
                const FeatureSelectorPtr s(new FeatureSelector());
                s->type = token;
                made.push_back(s);
            }
        }
        const lang::StringPtr properties = featuresNode->getString(text("loadProperties"), lang::StringPtr());
        if (!properties.isNull()) {
            for (const lang::StringPtr& property : splitList(properties)) addLoadProperty(property);
        }
    } else {
        const FeatureSelectorPtr s(new FeatureSelector());
        s->parse(featuresNode->getString(text("pattern")));
        made.push_back(s);
    }
    const SelectorsPtr array(new Selectors(static_cast<std::int32_t>(made.size())));
    for (std::size_t i = 0; i < made.size(); ++i) (*array)[static_cast<std::int32_t>(i)] = made[i];
    setSelectors(array);
    styleNode = config;
    styleLocator = locator;
    featureDensity = config->getDouble(text("featureDensity"), 0.0);
}

void StreetMapLayerFeature::setFeatureDatabase(const feature::FeatureDatabasePtr& database) {
    featureDatabase = database;
}

void StreetMapLayerFeature::setSelectors(const SelectorsPtr& newSelectors) {
    selectors = newSelectors;
    const std::int32_t n = newSelectors->length;
    const RequestsPtr requests(new Requests(n));
    for (std::int32_t i = 0; i < n; ++i)
        (*requests)[i] = FeatureLoadRequestPtr(new FeatureLoadRequest((*newSelectors)[i]));
    loadRequests = requests;
}

void StreetMapLayerFeature::initStyle(const SDFNodePtr& node, const util::locator::StreamLocatorPtr&) {
    if (styleInitialized) return;
    labelOrderProperty = node->getString(text("labelOrderProperty"), lang::StringPtr());
    if (labelOrderProperty.isNull()) {
        labelSorter = feature::FeatureSorterPtr();
        return;
    }
    const lang::StringPtr type = node->getString(text("labelOrderType"), lang::StringPtr());
    std::int32_t kind = 2;
    bool ascending = false;
    // Without a type: descending by the property as a number.
    if (!type.isNull()) {
        if (type->startsWith(text("integer"))) {
            kind = 1;
        } else if (type->startsWith(text("float"))) {
            kind = 2;
        } else {
            node->throwError(text("unknown order type '") + type + text("'"));
        }
        ascending = type->endsWith(text("up"));
    }
    labelSorter = feature::FeatureSorterPtr(new feature::FeatureSorter(labelOrderProperty, kind, ascending));
    addLoadProperty(labelOrderProperty);
}

StreetMapLayerFeature::SelectorsPtr StreetMapLayerFeature::getSelectors(const TransformationPtr& transformation) {
    const std::int32_t n = selectors->length;
    for (std::int32_t i = 0; i < n; ++i) prepareSelector(transformation, (*selectors)[i]);
    return selectors;
}

bool StreetMapLayerFeature::selects(const FeaturePtr& f) {
    const std::int32_t n = selectors->length;
    for (std::int32_t i = 0; i < n; ++i) {
        const FeatureSelectorPtr s = (*selectors)[i];
        prepareSelector(TransformationPtr(), s);
        if (s->matches(f)) return true;
    }
    return false;
}

StreetMapLayerFeature::RequestsPtr StreetMapLayerFeature::getLoadRequests(const TransformationPtr& transformation) {
    // The style's variation keys, the hit template's and the label order's become load
    // properties in initStyle: run here, they reach the first load, asynchronous or not, and
    // what is drawn never depends on where the map was first shown.
    ensureStyleInitialized();
    const std::int32_t n = loadRequests->length;
    for (std::int32_t i = 0; i < n; ++i) prepareLoadRequest(transformation, (*loadRequests)[i]);
    return loadRequests;
}

void StreetMapLayerFeature::prepareSelector(const TransformationPtr& transformation, const FeatureSelectorPtr& selector) {
    if (transformation.isNull()) {
        selector->setBoundingBox(geo::BoundingRegionPtr());
        selector->min_bb_width = 0.0;
        selector->min_bb_height = 0.0;
        return;
    }
    // The selector copies the boxes; the view's region stays the view's.
    selector->setBoundingBox(transformation->getExtendedSourceRegion());
    const double ppu = transformation->ppu;
    selector->ppu = ppu;
    selector->precision = ppu / transformation->getQuality();
    selector->min_bb_width = 1.0 / ppu;
    selector->min_bb_height = 1.0 / ppu;
}

void StreetMapLayerFeature::updateLoadPropertyArray() {
    const std::int32_t n = loadPropertyNames->size();
    const NamesPtr names(new Names(n));
    for (std::int32_t i = 0; i < n; ++i) (*names)[i] = lang::StringPtr(loadPropertyNames->elementAt(i));
    loadPropertyArray = names;
}

void StreetMapLayerFeature::prepareLoadRequest(const TransformationPtr& transformation,
                                               const FeatureLoadRequestPtr& request) {
    prepareSelector(transformation, request);
    request->load_shape = true;
    if (loadPropertyArray.isNull()) updateLoadPropertyArray();
    request->load_properties = loadPropertyArray;
}

feature::FeatureEnumerationPtr StreetMapLayerFeature::getFeatures(const TransformationPtr& transformation) {
    if (featureDatabase.isNull()) return feature::FeatureEnumerationPtr();
    return featureDatabase->getFeatures(getSelectors(transformation));
}

FeaturePtr StreetMapLayerFeature::getFeatureAt(const ContextPtr&, const EnginePtr&, const TransformationPtr&, double,
                                               double, double) {
    return FeaturePtr();
}

feature::FeatureEnumerationPtr StreetMapLayerFeature::getFeaturesAt(const ContextPtr&, const EnginePtr&,
                                                                    const TransformationPtr&, double, double, double) {
    return feature::FeatureEnumerationPtr();
}

void StreetMapLayerFeature::ensureStyleInitialized() {
    if (styleInitialized) return;
    if (!styleNode.isNull()) {
        try {
            initStyle(styleNode, styleLocator);
            styleNode = SDFNodePtr();
            styleLocator = util::locator::StreamLocatorPtr();
        } catch (const lang::ExceptionPtr& e) {
            if (Debug::errorEnabled) Debug::error("could not initialize style for layer " + name, e);
        }
    }
    styleInitialized = true;
}

void StreetMapLayerFeature::getBoundingBox(const geo::BoundingBoxPtr& box) {
    box->clear();
    if (featureDatabase.isNull()) {
        features->clear();
        return;
    }
    featureDatabase->collectFeatures(getSelectors(TransformationPtr()), features);
    clearFrameLevels();
    const geo::BoundingBoxPtr shapeBox(new geo::BoundingBox());
    for (std::int32_t i = 0; i < features->size; ++i) {
        const FeaturePtr f((*features->array)[i]);
        if (f->shape.isNull()) continue;
        shapeBox->clear();
        f->shape->getBoundingBox(shapeBox);
        box->extend(shapeBox);
    }
}

void StreetMapLayerFeature::addLabelGenerator(const lang::StringPtr& pattern,
                                              const labeling::LabelGeneratorPtr& generator) {
    addLabelGeneratorEntry(FeatureLabelGeneratorEntryPtr(new FeatureLabelGeneratorEntry(pattern, generator)));
}

std::int32_t StreetMapLayerFeature::getLabelGeneratorCount() { return labelGenerators->size(); }

FeatureLabelGeneratorEntryPtr StreetMapLayerFeature::getLabelGenerator(std::int32_t index, double ppu) {
    const FeatureLabelGeneratorEntryPtr entry(labelGenerators->elementAt(index));
    if (entry.isNull() || !entry->isVisible(ppu)) return FeatureLabelGeneratorEntryPtr();
    if (!entry->generator.isNull()) return entry;
    if (labelGeneratorMap.isNull()) return FeatureLabelGeneratorEntryPtr();
    const labeling::LabelGeneratorPtr found = labelGeneratorMap->getLabelGenerator(entry->generatorName);
    if (!found.isNull()) {
        entry->generator = found;
        return entry;
    }
    if (Debug::warningEnabled) Debug::warning(" label generator " + entry->generatorName + " not found");
    // Still counted, never asked again.
    labelGenerators->setElementAt(lang::ObjectPtr(), index);
    return FeatureLabelGeneratorEntryPtr();
}

void StreetMapLayerFeature::initLabelGenerators(const SDFNodePtr& node,
                                                const labeling::LabelGeneratorMapPtr& generatorMap) {
    labelGeneratorMap = generatorMap;
    const SDFNodePtr generatorsNode(node->getNode(text("labelGenerator"), SDFNodePtr()));
    if (generatorsNode.isNull()) return;
    const java::util::EnumerationPtr keys = generatorsNode->keys();
    while (keys->hasMoreElements()) {
        const SDFNodePtr entryNode(generatorsNode->getNode(lang::StringPtr(keys->nextElement())));
        const FeatureLabelGeneratorEntryPtr entry(new FeatureLabelGeneratorEntry(entryNode));
        addLabelGeneratorEntry(entry);
        addLoadProperties(entry->textFactory->getPropertyNames());
    }
}

void StreetMapLayerFeature::addLabelGeneratorEntry(const FeatureLabelGeneratorEntryPtr& entry) {
    const std::int32_t n = labelGenerators->size();
    for (std::int32_t i = 0; i < n; ++i) {
        const FeatureLabelGeneratorEntryPtr other(labelGenerators->elementAt(i));
        // A disabled entry keeps its place; the new one goes before the first lower one.
        if (!other.isNull() && other->priority < entry->priority) {
            labelGenerators->insertElementAt(entry, i);
            return;
        }
    }
    labelGenerators->addElement(entry);
}

void StreetMapLayerFeature::addLoadProperties(const java::util::EnumerationPtr& names) {
    while (names->hasMoreElements()) addLoadProperty(lang::StringPtr(names->nextElement()));
}

void StreetMapLayerFeature::addLoadProperty(const lang::StringPtr& propertyName) {
    if (loadPropertyNames->indexOf(propertyName) >= 0) return;
    loadPropertyNames->addElement(propertyName);
    loadPropertyArray = NamesPtr();
}

void StreetMapLayerFeature::clear(const TransformationPtr&) {
    features = util::buffer::ObjectBufferPtr(new util::buffer::ObjectBuffer());
    labelFeatures = util::buffer::ObjectBufferPtr(new util::buffer::ObjectBuffer());
    frameGeometries.clear();
    clearFrameLevels();
}

void StreetMapLayerFeature::clearFrameLevels() {
    levelFeatures_.clear();
    levels_.clear();
    levelSlots_.clear();
    levelSlotsKept_ = false;
}

void StreetMapLayerFeature::sortLevelSlots() {
    levelSlots_.clear();
    levelSlotsKept_ = false;
    std::array<std::int32_t, kLevelCount + 1> counts{};
    std::int32_t unread = 0;
    for (const std::int32_t level : levels_) {
        if (level == kLevelUnread) {
            ++unread;
        } else if (level >= kMinLevel && level <= kMaxLevel) {
            ++counts[static_cast<std::size_t>(level - kMinLevel)];
        }
    }
    // Counts stay below the buffer's size, which is an int32; their sum with the unread features
    // in every level is bounded by kLevelCount times that.
    std::size_t total = 0;
    for (std::size_t l = 0; l < kLevelCount; ++l) {
        levelStarts_[l] = static_cast<std::int32_t>(total);
        total += static_cast<std::size_t>(counts[l]) + static_cast<std::size_t>(unread);
        if (total > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return;
    }
    levelStarts_[kLevelCount] = static_cast<std::int32_t>(total);
    try {
        levelSlots_.resize(total);
    } catch (const std::bad_alloc&) {
        // Short of memory: the passes visit every index.
        levelSlots_.clear();
        return;
    }
    std::array<std::int32_t, kLevelCount> next{};
    for (std::size_t l = 0; l < kLevelCount; ++l) next[l] = levelStarts_[l];
    const auto n = static_cast<std::int32_t>(levels_.size());
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t level = levels_[static_cast<std::size_t>(i)];
        if (level == kLevelUnread) {
            for (std::size_t l = 0; l < kLevelCount; ++l) levelSlots_[static_cast<std::size_t>(next[l]++)] = i;
        } else if (level >= kMinLevel && level <= kMaxLevel) {
            levelSlots_[static_cast<std::size_t>(next[static_cast<std::size_t>(level - kMinLevel)]++)] = i;
        }
    }
    levelSlotsKept_ = true;
}

bool StreetMapLayerFeature::passSlots(std::int32_t level, const std::int32_t*& slots, std::int32_t& count) {
    slots = nullptr;
    count = features->size;
    if (!levelSlotsKept_ || level < kMinLevel || level > kMaxLevel) return false;
    if (static_cast<std::size_t>(features->size) != levels_.size() || levelFeatures_.size() != levels_.size()) {
        return false;
    }
    // Another feature at any index, and its level is unknown to the lists.
    const auto& buffer = *features->array;
    for (std::int32_t i = 0; i < features->size; ++i) {
        if (buffer[i].get() != levelFeatures_[static_cast<std::size_t>(i)]) return false;
    }
    const auto l = static_cast<std::size_t>(level - kMinLevel);
    count = levelStarts_[l + 1] - levelStarts_[l];
    slots = levelSlots_.data() + levelStarts_[l];
    return true;
}

std::int32_t StreetMapLayerFeature::frameLevel(std::int32_t i) {
    const lang::ObjectPtr& slot = (*features->array)[i];
    const auto at = static_cast<std::size_t>(i);
    if (i >= 0 && at < levels_.size() && levelFeatures_[at] == slot.get() && levels_[at] != kLevelUnread) {
        return levels_[at];
    }
    return FeaturePtr(slot)->getLevel();
}

std::int32_t StreetMapLayerFeature::levelOf(const FeaturePtr& f) {
    const bool inBuffer = drawSlot >= 0 && drawSlot < features->size && (*features->array)[drawSlot].get() == f.get();
    return inBuffer ? frameLevel(drawSlot) : f->getLevel();
}

void StreetMapLayerFeature::paintEnd(const ContextPtr& context, const EnginePtr& engine,
                                     const TransformationPtr& transformation) {
    MapLayer::paintEnd(context, engine, transformation);
    frameGeometries.clear();
}

void StreetMapLayerFeature::beginSharedPass(const TransformationPtr& transformation) {
    frameGeometries.beginPass(transformation, features->size);
}

bool StreetMapLayerFeature::transformFeature(const TransformationPtr& transformation, const FeaturePtr& f,
                                             const geo::DoubleGeometryPtr& target) {
    // Only the buffer's own entry: a feature handed in from elsewhere is transformed afresh.
    const bool shared = drawSlot >= 0 && drawSlot < features->size && (*features->array)[drawSlot].get() == f.get();
    return frameGeometries.transformShape(transformation, shared ? drawSlot : -1, f, target);
}

bool StreetMapLayerFeature::overDensity(const TransformationPtr& transformation) {
    const geo::BoundingBoxPtr target = transformation->getTargetBox();
    const double s = transformation->getDensityMagnification();
    const std::int32_t limit =
        base::saturatingCast<std::int32_t>((target->width + target->height) / s * featureDensity * 0.5);
    const geo::BoundingRegionPtr region = transformation->getSourceRegion();
    geo::DoubleGeometryPtr work;
    std::int32_t count = 0;
    bool over = false;
    // Shapes of one class in a row are common: the class test is asked once per class change.
    lang::Class* lastClass = nullptr;
    bool lastIsBuffer = false;
    try {
        for (std::int32_t i = 0; i < features->size && !over; ++i) {
            const FeaturePtr f((*features->array)[i]);
            // Loaders write the field directly: a null shape has no points.
            if (f->shape.isNull()) continue;
            const lang::ObjectPtr shapeObject = f->shape.objectPtr();
            lang::Class* shapeClass = shapeObject->getClassObject();
            if (shapeClass != lastClass) {
                lastClass = shapeClass;
                lastIsBuffer = geo::DoublePointBuffer::classInfo()->isInstance(shapeObject);
            }
            bool inside;
            if (lastIsBuffer) {
                inside = region->containsAny(geo::DoublePointBufferPtr(shapeObject));
            } else {
                if (work.isNull()) work = geo::DoubleGeometry::obtain();
                f->shape->getGeometry(work);
                inside = region->containsAny(work);
            }
            if (inside && ++count > limit) over = true;
        }
    } catch (...) {
        if (!work.isNull()) geo::DoubleGeometry::recycle(work);
        throw;
    }
    if (!work.isNull()) geo::DoubleGeometry::recycle(work);
    return over;
}

void StreetMapLayerFeature::prepare(const ContextPtr& context, const EnginePtr& engine,
                                    const TransformationPtr& transformation) {
    frameGeometries.clear();
    clearFrameLevels();
    MapLayer::prepare(context, engine, transformation);
    if (hidden != 0) {
        features->clear();
        return;
    }
    // No database: nothing to show.
    if (featureDatabase.isNull()) {
        features->clear();
        hidden = 1;
        return;
    }
    featureDatabase->collectFeatures(getSelectors(transformation), features);
    if (featureDensity > 0.0 && overDensity(transformation)) {
        hidden = 1;
        features->clear();
        return;
    }
    if (features->size == 0) {
        hidden = 1;
        return;
    }
    clearLevels();
    bool keepLevels = true;
    try {
        levelFeatures_.resize(static_cast<std::size_t>(features->size));
        levels_.resize(static_cast<std::size_t>(features->size));
    } catch (const std::bad_alloc&) {
        // Short of memory: the passes read every level afresh.
        clearFrameLevels();
        keepLevels = false;
    }
    for (std::int32_t i = 0; i < features->size; ++i) {
        const FeaturePtr f((*features->array)[i]);
        const std::int32_t level = f->getLevel();
        addLevel(level);
        if (!keepLevels) continue;
        const auto at = static_cast<std::size_t>(i);
        levelFeatures_[at] = f.get();
        // A feature being edited can change its level between two passes.
        levels_[at] = editableFeatures_.isEditable(f) ? kLevelUnread : level;
    }
    if (keepLevels) sortLevelSlots();
    if (!styleInitialized) ensureStyleInitialized();
}

TOLV_REGISTER_CLASS_AT_LOAD(StreetMapLayerFeature)

}  // namespace com::kest::map::tarnel::layout::street
