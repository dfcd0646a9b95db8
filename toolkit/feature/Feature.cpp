#include "toolkit/feature/Feature.h"

#include "tolv/base/java/lang/Class.h"
#include "toolkit/feature/props/ArrayPropertySet.h"
#include "toolkit/feature/props/EmptyPropertySet.h"
#include "toolkit/geo/shape/DoubleRefGeometryShape.h"
#include "toolkit/geo/shape/EmptyShape.h"
#include "toolkit/util/holder/IntHolder.h"

namespace com::kest::map::tarnel::feature {

namespace lang = java::lang;
using geo::shape::DoubleRefGeometryShape;
using geo::shape::EmptyShape;
using props::ArrayPropertySet;
using props::EmptyPropertySet;
using ::com::kest::map::tarnel::util::holder::IntHolder;
using ::com::kest::map::tarnel::util::holder::IntHolderPtr;

namespace {

const char* const kFlagNames[] = {"isChangable", "propChanged", "shapeChanged", "hasLevel",
                                  "isDisplay",   "isMarked",    "userMark"};

// The shared empty set, or a copy of it that a feature copy or a loader left: neither takes a value.
bool isEmptySet(const props::PropertySetPtr& p) {
    return lang::Object::instanceOf(p, EmptyPropertySet::classInfo().get());
}

// Fetched once: the static field and the class object check the class's initialisation on every
// call, and the level is read for every feature in every pass of a frame.
const lang::StringPtr& theLevelKey() {
    static const lang::StringPtr& key = Feature::levelKey();
    return key;
}

lang::Class* intHolderClass() {
    static lang::Class* const holder = IntHolder::classInfo().get();
    return holder;
}

}  // namespace

Feature::Feature() : shape(EmptyShape::getInstance()), properties(EmptyPropertySet::instance()) {}

Feature::~Feature() = default;

geo::shape::ShapePtr Feature::getShape() { return shape; }

void Feature::setShape(const geo::shape::ShapePtr& s) {
    if (s.isNull()) {
        shape = EmptyShape::getInstance();
    } else {
        shape = s;
    }
}

props::PropertySetPtr Feature::getProperties() { return properties; }

void Feature::setProperties(const props::PropertySetPtr& p) {
    properties = p.isNull() ? props::PropertySetPtr(EmptyPropertySet::instance()) : p;
}

void Feature::setFlags(std::int32_t bits) { flags |= bits; }

void Feature::clearFlags(std::int32_t bits) { flags &= ~bits; }

bool Feature::isEditable() {
    return (flags & isChangable) != 0 &&
           lang::Object::instanceOf(shape.objectPtr(), DoubleRefGeometryShape::classInfo().get());
}

bool Feature::isChanged() { return (flags & (propChanged | shapeChanged)) != 0; }

std::int32_t Feature::getLevel() {
    if ((flags & hasLevel) == 0 || properties.isNull()) return 0;
    const lang::ObjectPtr stored = properties->getProperty(theLevelKey());
    // Only setLevel writes the key, but a loader may have put anything there.
    if (!lang::Object::instanceOf(stored, intHolderClass())) return 0;
    return IntHolderPtr(stored)->value;
}

bool Feature::isShownAtLevel(std::int32_t level) { return (flags & isDisplay) == 0 || level == getLevel(); }

void Feature::setLevel(std::int32_t level) {
    if (level == noLevel) {
        clearFlags(hasLevel);
        if (!properties.isNull() && !isEmptySet(properties)) properties->removeProperty(theLevelKey());
        return;
    }
    setFlags(hasLevel);
    const IntHolderPtr holder(new IntHolder());
    holder->value = level;
    writableProperties()->setProperty(theLevelKey(), holder);
}

props::PropertySetPtr Feature::writableProperties() {
    if (properties.isNull() || isEmptySet(properties)) properties = new ArrayPropertySet();
    return properties;
}

void Feature::setLevel(std::int32_t level, bool display) {
    setLevel(level);
    if (display) {
        setFlags(isDisplay);
    } else {
        clearFlags(isDisplay);
    }
}

lang::StringPtr Feature::toString() {
    lang::StringPtr names = lang::String::fromUTF8("");
    for (std::int32_t bit = 0; bit < 7; ++bit) {
        if ((flags & (1 << bit)) != 0) names = names + " " + kFlagNames[bit];
    }
    // A null type prints as concatenation does; null fields a loader left print "null".
    return "id: " + lang::String::valueOf(id) + "\n" + "type: " + type + "\n" + "flags:" + names + "\n" +
           "properties: " + lang::String::valueOf(lang::ObjectPtr(properties)) + "\n" + "geometry: " +
           lang::String::valueOf(shape.objectPtr()) + "\n";
}

TOLV_REGISTER_CLASS_AT_LOAD(Feature)

}  // namespace com::kest::map::tarnel::feature
