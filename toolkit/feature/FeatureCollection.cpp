#include "toolkit/feature/FeatureCollection.h"

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/Double.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "toolkit/feature/AllFeatureEnumeration.h"
#include "toolkit/feature/EnumFeatureEnumeration.h"
#include "toolkit/feature/MarkedFeatureFilter.h"
#include "toolkit/feature/SelectFeatureEnumeration.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/feature/props/PropertySet.h"
#include "toolkit/geo/DoubleGeometry.h"
#include "toolkit/geo/shape/CompressedShape.h"
#include "toolkit/geo/shape/DoublePointBufferShape.h"
#include "toolkit/geo/shape/DoublePointShape.h"
#include "toolkit/geo/shape/DoubleRefGeometryShape.h"
#include "toolkit/util/EmptyEnumeration.h"

namespace com::kest::map::tarnel::feature {

namespace lang = java::lang;
using lang::MonitorGuard;
using lang::String;
using lang::StringPtr;
using util::table::LOHashtable;
using util::table::LOHashtablePtr;

namespace {

// ".variation", the internal key of the theme variation.
const StringPtr& variationKey() {
    static const StringPtr key = props::PropertySet::internalKeyPrefix() + String::fromUTF8("variation");
    return key;
}

template <class Array>
std::int64_t lengthOf(const Array& a) {
    return a.isNull() ? 0 : a->length;
}

// The estimated bytes of a shape's storage, or -1 for a shape of unknown kind.
std::int64_t shapeBytes(const geo::shape::ShapePtr& shape) {
    if (shape.isNull()) return -1;
    const lang::ObjectPtr object = shape.objectPtr();
    if (shape->isDoubleGeometry() != 0 && lang::Object::instanceOf(object, geo::DoubleGeometry::classInfo().get())) {
        const geo::DoubleGeometryPtr g(object);
        return 64 + 8 * lengthOf(g->x) + 8 * lengthOf(g->y) + lengthOf(g->kinds);
    }
    if (lang::Object::instanceOf(object, geo::shape::DoublePointBufferShape::classInfo().get())) {
        const geo::shape::DoublePointBufferShapePtr b(object);
        return 32 + 8 * lengthOf(b->x) + 8 * lengthOf(b->y);
    }
    if (lang::Object::instanceOf(object, geo::shape::CompressedShape::classInfo().get())) {
        return 8 + lengthOf(geo::shape::CompressedShapePtr(object)->data);
    }
    if (lang::Object::instanceOf(object, geo::shape::DoublePointShape::classInfo().get())) return 16;
    return -1;
}

}  // namespace

FeatureCollection::FeatureCollection(const StringPtr& collectionName)
    : name(collectionName),
      features(new LOHashtable()),
      featuresByType(new util::table::OOHashtable()),
      boxBuffer(new geo::BoundingBox()),
      maxPpu(lang::Double::MAX_VALUE) {}

FeatureCollection::FeatureCollection(const FeatureCollection& other)
    : Extends(other),
      loader(other.loader),
      typeModel(other.typeModel),
      name(other.name),
      features(other.features),
      featuresByType(other.featuresByType),
      boxBuffer(other.boxBuffer),
      clearable(other.clearable),
      variation(other.variation),
      frozen(other.frozen),
      editGrants(other.editGrants),
      nextNewId(other.nextNewId),
      addedFeatures(other.addedFeatures),
      modifiedFeatures(other.modifiedFeatures),
      removedFeatures(other.removedFeatures),
      minPpu(other.minPpu),
      maxPpu(other.maxPpu),
      lastType(other.lastType),
      lastTypeTable(other.lastTypeTable) {
    std::lock_guard<std::mutex> guard(const_cast<FeatureCollection&>(other).databaseGuard);
    database = other.database;
    lockObject = other.lockObject;
}

FeatureCollection::~FeatureCollection() = default;

loader::FeatureLoaderPtr FeatureCollection::getLoader() { return loader; }

void FeatureCollection::setFeatureDatabase(const FeatureDatabasePtr& db) {
    FeatureDatabasePtr old;
    {
        std::lock_guard<std::mutex> guard(databaseGuard);
        old = database;
        database = db;
        if (!ownLock && lockObject.isNull() && !db.isNull()) lockObject = db;
    }
    // The old reference goes after the mutex, should it be the last.
}

void FeatureCollection::detach() {
    setFeatureDatabase(FeatureDatabasePtr());
    loader = loader::FeatureLoaderPtr();
    typeModel = model::FeatureTypeModelPtr();
}

lang::ObjectPtr FeatureCollection::getLock() {
    {
        std::lock_guard<std::mutex> guard(databaseGuard);
        if (!lockObject.isNull()) return lockObject;
        ownLock = true;
    }
    return lang::ObjectPtr(this);
}

void FeatureCollection::setTypeModel(const model::FeatureTypeModelPtr& model) { typeModel = model; }

model::FeatureTypeModelPtr FeatureCollection::getTypeModel() { return typeModel; }

StringPtr FeatureCollection::getName() { return name; }

void FeatureCollection::setClearable(bool on) { clearable = on ? 1 : 0; }

void FeatureCollection::setFrozen(bool on) { frozen = on ? 1 : 0; }

void FeatureCollection::setVariation(std::int32_t v) {
    variation = v >= 0 ? lang::IntegerPtr(new lang::Integer(v)) : lang::IntegerPtr();
}

void FeatureCollection::setPpuRange(double min, double max) {
    minPpu = min;
    maxPpu = max;
}

StringPtr FeatureCollection::getSizeInfo() {
    MonitorGuard guard(getLock());
    std::int64_t bytes = 0;
    std::int32_t unknown = 0;
    const java::util::EnumerationPtr all = features->elements();
    while (all->hasMoreElements()) {
        const FeaturePtr f(all->nextElement());
        const std::int64_t b = f.isNull() ? -1 : shapeBytes(f->shape);
        if (b < 0) {
            ++unknown;
        } else {
            bytes += b;
        }
    }
    const lang::StringBufferPtr text(new lang::StringBuffer());
    text->append(features->size());
    text->append(String::fromUTF8(" features"));
    if (unknown > 0) {
        text->append(String::fromUTF8(" ("));
        text->append(unknown);
        text->append(String::fromUTF8(" of onknown type)"));
    }
    text->append(String::fromUTF8(", > "));
    text->append(bytes);
    text->append(String::fromUTF8(" bytes"));
    return text->toString();
}

void FeatureCollection::add(const FeaturePtr& feature) {
    MonitorGuard guard(getLock());
    addUnlocked(feature);
}

void FeatureCollection::addUnlocked(const FeaturePtr& feature) {
    // Without a type it would be in features but in no per-type table.
    if (feature->type.isNull()) refuse(feature->id, "' has no type");
    if (frozen != 0) return;
    if (!editGrants.isNull()) editGrants->updateEditable(feature);
    if (!variation.isNull()) {
        feature->writableProperties()->setProperty(variationKey(), variation);
    }
    feature->auxText = name;
    features->put(feature->id, feature);
    LOHashtablePtr table;
    if (feature->type.get() == lastType.get() && !lastTypeTable.isNull()) {
        table = lastTypeTable;
    } else {
        table = LOHashtablePtr(featuresByType->get(feature->type));
        if (table.isNull()) {
            table = new LOHashtable();
            featuresByType->put(feature->type, table);
        }
        lastType = feature->type;
        lastTypeTable = table;
    }
    table->put(feature->id, feature);
}

void FeatureCollection::replace(const FeaturePtr& feature) {
    MonitorGuard guard(getLock());
    removeFromTypeTables(feature->id);
    add(feature);
}

void FeatureCollection::removeById(std::int64_t id) {
    MonitorGuard guard(getLock());
    removeByIdUnlocked(id);
}

void FeatureCollection::remove(const FeaturePtr& feature) { removeById(feature->id); }

std::int32_t FeatureCollection::getFeatureCount() {
    MonitorGuard guard(getLock());
    std::int32_t n = 0;
    const java::util::EnumerationPtr tables = featuresByType->elements();
    while (tables->hasMoreElements()) n += LOHashtablePtr(tables->nextElement())->size();
    return n;
}

void FeatureCollection::getBoundingBox(const geo::BoundingBoxPtr& out) {
    out->clear();
    MonitorGuard guard(getLock());
    const java::util::EnumerationPtr all = features->elements();
    while (all->hasMoreElements()) {
        const FeaturePtr f(all->nextElement());
        if (f.isNull() || f->shape.isNull()) continue;
        f->shape->getBoundingBox(boxBuffer);
        out->extend(boxBuffer);
    }
}

FeaturePtr FeatureCollection::getFeature(std::int64_t id) {
    MonitorGuard guard(getLock());
    return getFeatureUnlocked(id);
}

FeaturePtr FeatureCollection::getFeatureUnlocked(std::int64_t id) { return FeaturePtr(features->get(id)); }

void FeatureCollection::removeByIdUnlocked(std::int64_t id) {
    features->remove(id);
    removeFromTypeTables(id);
}

void FeatureCollection::removeFromTypeTables(std::int64_t id) {
    const java::util::EnumerationPtr tables = featuresByType->elements();
    while (tables->hasMoreElements()) LOHashtablePtr(tables->nextElement())->remove(id);
}

void FeatureCollection::clear() {
    if (clearable == 0) return;
    MonitorGuard guard(getLock());
    features->clear();
    featuresByType->clear();
    lastType = StringPtr();
    lastTypeTable = LOHashtablePtr();
}

template <class Mark>
void FeatureCollection::retain(Mark mark) {
    mark();
    const util::ObjectFilterPtr marked(MarkedFeatureFilter::instance());
    const java::util::EnumerationPtr tables = featuresByType->elements();
    while (tables->hasMoreElements()) LOHashtablePtr(tables->nextElement())->filter(marked);
    features->filter(marked);
    const FeatureEnumerationPtr left = getFeatures();
    for (FeaturePtr f = left->nextFeature(); !f.isNull(); f = left->nextFeature()) f->clearFlags(Feature::isMarked);
}

void FeatureCollection::retainLevel(std::int32_t level) {
    if (clearable == 0) return;
    MonitorGuard guard(getLock());
    retain([&] {
        const FeatureEnumerationPtr all = getFeatures();
        for (FeaturePtr f = all->nextFeature(); !f.isNull(); f = all->nextFeature()) {
            if (f->isShownAtLevel(level)) f->setFlags(Feature::isMarked);
        }
    });
}

void FeatureCollection::retainSelected(const SelectorsPtr& selectors) {
    if (clearable == 0) return;
    MonitorGuard guard(getLock());
    retain([&] {
        const FeatureEnumerationPtr chosen = select(selectors);
        for (FeaturePtr f = chosen->nextFeature(); !f.isNull(); f = chosen->nextFeature()) {
            f->setFlags(Feature::isMarked);
        }
    });
}

void FeatureCollection::retainSelected(const FeatureSelectorPtr& selector) {
    if (clearable == 0) return;
    SelectorsPtr one(new Selectors(1));
    (*one)[0] = selector;
    retainSelected(one);
}

void FeatureCollection::query(const SelectorsPtr& selectors, const util::buffer::ObjectBufferPtr& out,
                              std::int32_t level) {
    out->clear();
    appendQuery(selectors, out, level);
}

FeatureEnumerationPtr FeatureCollection::select(const SelectorsPtr& selectors, std::int32_t level) {
    return SelectFeatureEnumerationPtr(
        new SelectFeatureEnumeration(FeatureCollectionPtr(this), filterSelectors(selectors), true, level));
}

FeatureEnumerationPtr FeatureCollection::select(const SelectorsPtr& selectors) {
    return SelectFeatureEnumerationPtr(
        new SelectFeatureEnumeration(FeatureCollectionPtr(this), filterSelectors(selectors), false, 0));
}

FeatureEnumerationPtr FeatureCollection::getFeatures() {
    return AllFeatureEnumerationPtr(new AllFeatureEnumeration(features));
}

FeatureCollection::SelectorsPtr FeatureCollection::filterSelectors(const SelectorsPtr& selectors) {
    const std::int32_t n = selectors.isNull() ? 0 : selectors->length;
    SelectorsPtr accepted(new Selectors(n));
    std::int32_t passed = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        (*accepted)[i] = acceptsSelector((*selectors)[i]);
        if (!(*accepted)[i].isNull()) ++passed;
    }
    // Holding the same elements in the same order, the input itself serves.
    if (passed == n && !selectors.isNull()) return selectors;
    SelectorsPtr out(new Selectors(passed));
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        if (!(*accepted)[i].isNull()) (*out)[k++] = (*accepted)[i];
    }
    return out;
}

FeatureSelectorPtr FeatureCollection::acceptsSelector(const FeatureSelectorPtr& selector) {
    if (selector.isNull()) return selector;
    return minPpu <= selector->ppu && selector->ppu <= maxPpu ? selector : FeatureSelectorPtr();
}

LOHashtablePtr FeatureCollection::candidatesOf(const FeatureSelectorPtr& selector) {
    if (selector->type.isNull()) return features;
    return LOHashtablePtr(featuresByType->get(selector->type));
}

bool FeatureCollection::passes(const SelectionTest& test, Feature& feature, const geo::BoundingBoxPtr& box) {
    if ((feature.flags & test.flagMask) != test.flagMask) return false;
    if (test.levelCheck && !feature.isShownAtLevel(test.level)) return false;
    if (feature.shape.isNull()) {
        box->clear();
    } else {
        feature.shape->getBoundingBox(box);
    }
    if (box->width < test.minWidth && box->height < test.minHeight) return false;
    if (test.region != nullptr && !test.region->intersects(box)) return false;
    if (test.propertyCount <= 0) return true;
    const std::int32_t count = test.properties == nullptr ? 0 : test.properties->length;
    // A count beyond the conditions held is a condition nothing meets.
    if (test.propertyCount > count || feature.properties.isNull()) return false;
    for (std::int32_t i = 0; i < test.propertyCount; ++i) {
        const props::PropertyPatternPtr& condition = (*test.properties)[i];
        if (condition.isNull()) return false;
        const lang::ObjectPtr value = feature.properties->getProperty(condition->name);
        if (!String::classInfo()->isInstance(value) || !value->equals(condition->value)) return false;
    }
    return true;
}

void FeatureCollection::appendQuery(const FeatureSelectorPtr& selector, const util::buffer::ObjectBufferPtr& out,
                                    std::int32_t level) {
    if (selector.isNull()) return;
    const LOHashtablePtr table = candidatesOf(selector);
    if (table.isNull()) return;
    SelectionTest test;
    test.flagMask = selector->flagMask;
    test.levelCheck = true;
    test.level = level;
    test.minWidth = selector->min_bb_width;
    test.minHeight = selector->min_bb_height;
    test.region = selector->boundingbox.get();
    test.properties = selector->properties.get();
    test.propertyCount = selector->propertyCount;
    const java::util::EnumerationPtr candidates = table->elements();
    while (candidates->hasMoreElements()) {
        const FeaturePtr f(candidates->nextElement());
        if (!f.isNull() && passes(test, *f, boxBuffer)) out->add(f);
    }
}

void FeatureCollection::appendQuery(const SelectorsPtr& selectors, const util::buffer::ObjectBufferPtr& out,
                                    std::int32_t level) {
    if (selectors.isNull()) return;
    for (std::int32_t i = 0; i < selectors->length; ++i) {
        const FeatureSelectorPtr s = acceptsSelector((*selectors)[i]);
        if (!s.isNull()) appendQuery(s, out, level);
    }
}

void FeatureCollection::checkEditable() {
    if (!isEditable()) {
        throw lang::ExceptionPtr(new lang::Exception(u"feature collection '" + name + u"' is not editable"));
    }
}

void FeatureCollection::setEditGrants(const edit::EditGrantVectorPtr& grants) {
    MonitorGuard guard(getLock());
    editGrants = grants;
    if (grants.isNull()) {
        addedFeatures = modifiedFeatures = removedFeatures = LOHashtablePtr();
    } else {
        addedFeatures = new LOHashtable();
        modifiedFeatures = new LOHashtable();
        removedFeatures = new LOHashtable();
    }
}

edit::EditGrantVectorPtr FeatureCollection::getEditGrants() { return editGrants; }

bool FeatureCollection::isEditable() { return !editGrants.isNull(); }

bool FeatureCollection::holds(const LOHashtablePtr& table, std::int64_t id) {
    return !table.isNull() && table->containsKey(id);
}

bool FeatureCollection::isAdded(std::int64_t id) {
    MonitorGuard guard(getLock());
    return holds(addedFeatures, id);
}

bool FeatureCollection::isModified(std::int64_t id) {
    MonitorGuard guard(getLock());
    return holds(modifiedFeatures, id);
}

bool FeatureCollection::isRemoved(std::int64_t id) {
    MonitorGuard guard(getLock());
    return holds(removedFeatures, id);
}

FeatureEnumerationPtr FeatureCollection::trackedFeatures(const LOHashtablePtr& table) {
    const java::util::EnumerationPtr values =
        table.isNull() ? java::util::EnumerationPtr(util::EmptyEnumeration::instance()) : table->elements();
    return EnumFeatureEnumerationPtr(new EnumFeatureEnumeration(values));
}

FeatureEnumerationPtr FeatureCollection::getAddedFeatures() {
    MonitorGuard guard(getLock());
    return trackedFeatures(addedFeatures);
}

FeatureEnumerationPtr FeatureCollection::getModifiedFeatures() {
    MonitorGuard guard(getLock());
    return trackedFeatures(modifiedFeatures);
}

FeatureEnumerationPtr FeatureCollection::getRemovedFeatures() {
    MonitorGuard guard(getLock());
    return trackedFeatures(removedFeatures);
}

void FeatureCollection::refuse(std::int64_t id, const char* what) {
    throw lang::ExceptionPtr(new lang::Exception(u"feature '" + String::valueOf(id) + String::fromUTF8(what)));
}

void FeatureCollection::addFeature(const FeaturePtr& feature) {
    MonitorGuard guard(getLock());
    checkEditable();
    editGrants->updateEditable(feature);
    if ((feature->flags & Feature::isChangable) == 0) refuse(feature->id, "' is not editable");
    const std::int64_t id = feature->id;
    if (features->containsKey(id) || holds(modifiedFeatures, id) || holds(removedFeatures, id)) {
        refuse(id, "' already exists");
    }
    add(feature);
    addedFeatures->put(id, feature);
    if (!loader.isNull()) loader->featureAdded(feature);
}

void FeatureCollection::modifyFeature(const FeaturePtr& feature) {
    MonitorGuard guard(getLock());
    checkEditable();
    const std::int64_t id = feature->id;
    const FeaturePtr stored = getFeatureUnlocked(id);
    if (stored.isNull()) refuse(id, "' does not exist");
    if (!editGrants->isEditable(stored)) refuse(id, "' is not editable");
    editGrants->updateEditable(feature);
    if ((feature->flags & Feature::isChangable) == 0) refuse(id, "' is not editable");
    replace(feature);
    if (!holds(addedFeatures, id)) modifiedFeatures->put(id, feature);
    if (!loader.isNull()) loader->featureModified(feature);
}

void FeatureCollection::removeFeature(const FeaturePtr& feature) {
    MonitorGuard guard(getLock());
    checkEditable();
    const std::int64_t id = feature->id;
    const FeaturePtr stored = getFeatureUnlocked(id);
    if (!editGrants->isEditable(stored.isNull() ? feature : stored)) refuse(id, "' is not editable");
    remove(feature);
    if (holds(addedFeatures, id)) {
        addedFeatures->remove(id);
    } else {
        removedFeatures->put(id, feature);
    }
    modifiedFeatures->remove(id);
    if (!loader.isNull()) loader->featureRemoved(feature);
}

void FeatureCollection::clearChanges() {
    MonitorGuard guard(getLock());
    checkEditable();
    addedFeatures->clear();
    modifiedFeatures->clear();
    removedFeatures->clear();
}

FeaturePtr FeatureCollection::newFeature(const model::FeatureDescriptionPtr& description) {
    checkEditable();
    FeaturePtr made;
    if (!loader.isNull()) made = loader->createFeature(description);
    if (made.isNull()) {
        made = new Feature();
        made->shape = geo::shape::ShapePtr(new geo::shape::DoubleRefGeometryShape());
        if (!description.isNull()) made->type = description->getType();
        made->properties = props::PropertySetPtr(new props::ArrayPropertySet());
        MonitorGuard guard(getLock());
        // Ids are never reused, so the supply ends rather than wrapping.
        if (nextNewId == lang::Integer::MIN_VALUE) {
            throw lang::ExceptionPtr(new lang::Exception(u"feature collection '" + name + u"' has no new ids left"));
        }
        made->id = nextNewId--;
    }
    made->auxText = name;
    return made;
}

TOLV_REGISTER_CLASS_AT_LOAD(FeatureCollection)

}  // namespace com::kest::map::tarnel::feature
