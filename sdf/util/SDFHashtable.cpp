#include "sdf/util/SDFHashtable.h"

#include <algorithm>

#include "sdf/util/ArgumentChecks.h"
#include "sdf/util/OOKeyEnumerator.h"
#include "sdf/util/OOValueEnumerator.h"
#include "sdf/util/OpenAddressing.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"

namespace com::kest::sdf::util {

using java::lang::Object;
using java::lang::ObjectArray;
using java::lang::ObjectArrayPtr;
using java::lang::ObjectPtr;
using java::util::EnumerationPtr;

SDFHashtable::SlotStates SDFHashtable::slotStates() { return {FREE().get(), REMOVED().get()}; }

java::lang::StringPtr SDFHashtable::makeMarker(const char16_t* text) { return new java::lang::String(text); }

ObjectArrayPtr SDFHashtable::freeSlots(std::int32_t capacity) {
    ObjectArrayPtr keys(new ObjectArray(capacity));
    const ObjectPtr& marker = FREE();
    for (std::int32_t i = 0; i < capacity; ++i) keys->data[i] = marker;
    return keys;
}

SDFHashtable::SDFHashtable() : SDFHashtable(11, 75) {}

SDFHashtable::SDFHashtable(std::int32_t initialCapacity, std::int32_t loadFactorPercent) {
    slots::checkArguments(initialCapacity, loadFactorPercent);
    keySlots = freeSlots(initialCapacity);
    valueSlots = new ObjectArray(initialCapacity);
    loadFactor = loadFactorPercent;
    threshold = slots::thresholdOf(loadFactor, initialCapacity);
}

SDFHashtable::SDFHashtable(const SDFHashtablePtr& other) {
    const SDFHashtable& source = *nonNull(other);
    const std::int32_t capacity = source.keySlots->length;
    keySlots = new ObjectArray(capacity);
    valueSlots = new ObjectArray(capacity);
    for (std::int32_t i = 0; i < capacity; ++i) {
        keySlots->data[i] = source.keySlots->data[i];
        valueSlots->data[i] = source.valueSlots->data[i];
    }
    loadFactor = source.loadFactor;
    count = source.count;
    threshold = source.threshold;
}

SDFHashtable::~SDFHashtable() = default;

std::int32_t SDFHashtable::size() { return count; }

bool SDFHashtable::isEmpty() { return count == 0; }

bool SDFHashtable::contains(const ObjectPtr& value) {
    nonNull(value);
    for (std::int32_t i = valueSlots->length - 1; i >= 0; --i) {
        if (value->equals(valueSlots->data[i])) return true;
    }
    return false;
}

bool SDFHashtable::containsKey(const ObjectPtr& key) { return !get(key).isNull(); }

std::int32_t SDFHashtable::hashIndex(const ObjectPtr& key) {
    const std::int64_t h = key->hashCode();
    return slots::homeSlot(h < 0 ? -h : h, keySlots->length);
}

std::int32_t SDFHashtable::findSlot(const ObjectPtr& key) {
    Object* const k = nonNull(key).get();
    const SlotStates states = slotStates();
    ObjectPtr* keys = keySlots->data;
    const std::int32_t capacity = keySlots->length;
    const std::int32_t home = hashIndex(key);
    // The walk compares the keys of the slots after the home slot in turn, and in a large table
    // each of them is a cache miss: asking for the first few at once lets the misses overlap.
    for (std::int32_t i = home, end = std::min(capacity, home + 4); i < end; ++i) __builtin_prefetch(keys[i].get());
    return slots::find(
        capacity, home, [&](std::int32_t i) { return states(keys[i].get()); },
        [&](std::int32_t i) { return k->equals(keys[i]); });
}

ObjectPtr SDFHashtable::get(const ObjectPtr& key) {
    const std::int32_t slot = findSlot(key);
    return slot >= 0 ? valueSlots->data[slot] : ObjectPtr();
}

ObjectPtr SDFHashtable::put(const ObjectPtr& key, const ObjectPtr& value) {
    nonNull(key);
    if (count >= threshold) rehash();
    const SlotStates states = slotStates();
    ObjectPtr* keys = keySlots->data;
    const slots::StoreSlot slot = slots::forStore(
        keySlots->length, hashIndex(key), [&](std::int32_t i) { return states(keys[i].get()); },
        [&](std::int32_t i) { return key->equals(keys[i]); });
    if (slot.index < 0) slots::throwInconsistent();
    if (slot.existing) {
        ObjectPtr old = valueSlots->data[slot.index];
        valueSlots->data[slot.index] = value;
        return old;
    }
    keySlots->data[slot.index] = key;
    valueSlots->data[slot.index] = value;
    ++count;
    return ObjectPtr();
}

ObjectPtr SDFHashtable::remove(const ObjectPtr& key) {
    const std::int32_t slot = findSlot(key);
    if (slot < 0) return ObjectPtr();
    ObjectPtr old = valueSlots->data[slot];
    valueSlots->data[slot] = nullptr;
    keySlots->data[slot] = REMOVED();
    --count;
    return old;
}

void SDFHashtable::rehash() {
    const ObjectArrayPtr oldKeys = keySlots;
    const ObjectArrayPtr oldValues = valueSlots;
    const std::int32_t capacity = slots::doubledCapacity(oldKeys->length);
    ObjectArrayPtr newKeys = freeSlots(capacity);
    ObjectArrayPtr newValues(new ObjectArray(capacity));
    keySlots = newKeys;
    valueSlots = newValues;
    count = 0;
    threshold = slots::thresholdOf(loadFactor, capacity);
    const SlotStates states = slotStates();
    for (std::int32_t i = oldKeys->length - 1; i >= 0; --i) {
        if (states(oldKeys->data[i].get()) == slots::State::Live) put(oldKeys->data[i], oldValues->data[i]);
    }
}

void SDFHashtable::clear() {
    const ObjectPtr& marker = FREE();
    for (std::int32_t i = keySlots->length - 1; i >= 0; --i) {
        keySlots->data[i] = marker;
        valueSlots->data[i] = nullptr;
    }
    count = 0;
}

EnumerationPtr SDFHashtable::keys() { return EnumerationPtr(new OOKeyEnumerator(keySlots)); }

EnumerationPtr SDFHashtable::elements() {
    return EnumerationPtr(new OOValueEnumerator(keySlots, valueSlots));
}

EnumerationPtr SDFHashtable::values() { return elements(); }

ObjectArrayPtr SDFHashtable::toArray(const EnumerationPtr& e) const {
    // A count gone stale through a clone may even be negative.
    ObjectArrayPtr out(new ObjectArray(count > 0 ? count : 0));
    for (std::int32_t i = 0; i < out->length && e->hasMoreElements(); ++i) out->data[i] = e->nextElement();
    return out;
}

ObjectArrayPtr SDFHashtable::valuesToArray() { return toArray(elements()); }

ObjectArrayPtr SDFHashtable::keysToArray() { return toArray(keys()); }

java::lang::StringPtr SDFHashtable::toString() {
    const SlotStates states = slotStates();
    java::lang::StringBufferPtr text(new java::lang::StringBuffer());
    text->append(u'{');
    bool first = true;
    for (std::int32_t i = 0; i < keySlots->length; ++i) {
        if (states(keySlots->data[i].get()) != slots::State::Live) continue;
        if (!first) text->append(java::lang::String::fromUTF8(", "));
        first = false;
        text->append(keySlots->data[i]);
        text->append(u'=');
        text->append(valueSlots->data[i]);
    }
    text->append(u'}');
    return text->toString();
}

TOLV_REGISTER_CLASS_AT_LOAD(SDFHashtable)

}  // namespace com::kest::sdf::util
