#pragma once
// The keyed tables from 64-bit or 32-bit integer keys to objects, one implementation over the key
// width: open addressing with linear probing over parallel arrays of keys, values and slot states
// (free, removed, live), doubling when count reaches loadFactor * capacity / 100. Because the
// state of a slot is kept apart from its key, every key value can be stored. Takes no lock.
//
// An instance copy (clone) shares the three arrays; the count of the one not changed goes stale.
#include <cstdint>

#include "sdf/util/ArgumentChecks.h"
#include "sdf/util/OpenAddressing.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/util/table/KeyedValueEnumerator.h"

namespace com::kest::map::tarnel::util::table {

template <class Self, class KeyArray, class ValueEnumerator>
class KeyedHashtable : public java::lang::Extends<Self, java::lang::Object> {
public:
    using Key = typename KeyArray::ElementType;
    using KeyArrayPtr = java::lang::TypedPtr<KeyArray, java::lang::ObjectPtr>;

    // The names of two slot states.
    static constexpr std::int8_t FREE = KeyedSlotState::FREE;
    static constexpr std::int8_t REMOVED = KeyedSlotState::REMOVED;

    // Error "Initial capacity is <= 0", then Error "Load Factor is <= 0"; then every slot is free.
    void init(std::int32_t capacity, std::int32_t loadFactorPercent) {
        ::com::kest::sdf::util::slots::checkArguments(capacity, loadFactorPercent);
        loadFactor = loadFactorPercent;
        keys = new KeyArray(capacity);
        values = new java::lang::ObjectArray(capacity);
        states = freeStates(capacity);
        count = 0;
        threshold = ::com::kest::sdf::util::slots::thresholdOf(loadFactor, capacity);
    }

    // "{key=value, ...}" from slot 0 up, keys in signed decimal, "null" for a null value.
    java::lang::StringPtr toString() override {
        java::lang::StringBufferPtr text(new java::lang::StringBuffer());
        text->append(u'{');
        bool first = true;
        for (std::int32_t i = 0; i < states->length; ++i) {
            if (states->data[i] != KeyedSlotState::LIVE) continue;
            if (!first) text->append(java::lang::String::fromUTF8(", "));
            first = false;
            text->append(keys->data[i]);
            text->append(u'=');
            text->append(values->data[i]);
        }
        text->append(u'}');
        return text->toString();
    }

    virtual std::int32_t size() { return count; }
    virtual bool isEmpty() { return count == 0; }

    // Whether v's equals holds for the value of some slot, from the highest slot down.
    // NullPointerException for a null v.
    virtual bool contains(const java::lang::ObjectPtr& v) {
        ::com::kest::sdf::util::nonNull(v);
        for (std::int32_t i = values->length - 1; i >= 0; --i) {
            if (v->equals(values->data[i])) return true;
        }
        return false;
    }

    // A key stored with a null value counts as absent.
    virtual bool containsKey(Key key) { return !get(key).isNull(); }

    // The low 32 bits of the key as a signed number modulo the capacity; 0 when they are negative.
    virtual std::int32_t hashIndex(Key key) {
        const auto low =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(key)));
        return low < 0 ? 0 : ::com::kest::sdf::util::slots::homeSlot(low, keys->length);
    }

    virtual java::lang::ObjectPtr get(Key key) {
        const std::int32_t slot = find(key);
        return slot >= 0 ? values->data[slot] : java::lang::ObjectPtr();
    }

    // Doubles the capacity and stores the live entries again, from the highest old slot down.
    // OutOfMemoryError, with the table unchanged, when the capacity would pass 2^31 - 1.
    virtual void rehash() {
        const KeyArrayPtr oldKeys = keys;
        const java::lang::ObjectArrayPtr oldValues = values;
        const java::lang::ByteArrayPtr oldStates = states;
        const std::int32_t capacity = ::com::kest::sdf::util::slots::doubledCapacity(oldStates->length);
        KeyArrayPtr newKeys(new KeyArray(capacity));
        java::lang::ObjectArrayPtr newValues(new java::lang::ObjectArray(capacity));
        java::lang::ByteArrayPtr newStates = freeStates(capacity);
        keys = newKeys;
        values = newValues;
        states = newStates;
        count = 0;
        threshold = ::com::kest::sdf::util::slots::thresholdOf(loadFactor, capacity);
        for (std::int32_t i = oldStates->length - 1; i >= 0; --i) {
            if (oldStates->data[i] == KeyedSlotState::LIVE) put(oldKeys->data[i], oldValues->data[i]);
        }
    }

    // The value replaced, or null for a new key (a null value may be stored). Rehashes first
    // whenever count has reached threshold, also for a key already present. Error "Inconsistent
    // Hashtable", with the table unchanged, when there is no room (only with a load factor above 100).
    virtual java::lang::ObjectPtr put(Key key, const java::lang::ObjectPtr& value) {
        if (count >= threshold) rehash();
        const std::int8_t* state = states->data;
        const Key* slotKeys = keys->data;
        const ::com::kest::sdf::util::slots::StoreSlot slot = ::com::kest::sdf::util::slots::forStore(
            states->length, hashIndex(key), [state](std::int32_t i) { return KeyedSlotState::of(state[i]); },
            [slotKeys, key](std::int32_t i) { return slotKeys[i] == key; });
        if (slot.index < 0) ::com::kest::sdf::util::slots::throwInconsistent();
        if (slot.existing) {
            java::lang::ObjectPtr old = values->data[slot.index];
            values->data[slot.index] = value;
            return old;
        }
        keys->data[slot.index] = key;
        values->data[slot.index] = value;
        states->data[slot.index] = KeyedSlotState::LIVE;
        ++count;
        return java::lang::ObjectPtr();
    }

    virtual java::lang::ObjectPtr remove(Key key) {
        const std::int32_t slot = find(key);
        if (slot < 0) return java::lang::ObjectPtr();
        java::lang::ObjectPtr old = values->data[slot];
        markRemoved(slot);
        return old;
    }

    // Every slot free, count 0; the capacity stays.
    virtual void clear() {
        for (std::int32_t i = states->length - 1; i >= 0; --i) {
            states->data[i] = KeyedSlotState::FREE;
            values->data[i] = nullptr;
        }
        count = 0;
    }

    virtual java::util::EnumerationPtr elements() {
        return java::util::EnumerationPtr(new ValueEnumerator(keys, states, values));
    }

protected:
    KeyedHashtable() { init(101, 75); }
    KeyedHashtable(const KeyedHashtable&) = default;

    void markRemoved(std::int32_t slot) {
        states->data[slot] = KeyedSlotState::REMOVED;
        values->data[slot] = nullptr;
        --count;
    }

    KeyArrayPtr keys;
    java::lang::ObjectArrayPtr values;
    std::int32_t loadFactor = 0;
    std::int32_t count = 0;
    std::int32_t threshold = 0;
    java::lang::ByteArrayPtr states;

private:
    static java::lang::ByteArrayPtr freeStates(std::int32_t capacity) {
        java::lang::ByteArrayPtr out(new java::lang::ByteArray(capacity));
        for (std::int32_t i = 0; i < capacity; ++i) out->data[i] = KeyedSlotState::FREE;
        return out;
    }

    std::int32_t find(Key key) {
        const std::int8_t* state = states->data;
        const Key* slotKeys = keys->data;
        return ::com::kest::sdf::util::slots::find(
            states->length, hashIndex(key), [state](std::int32_t i) { return KeyedSlotState::of(state[i]); },
            [slotKeys, key](std::int32_t i) { return slotKeys[i] == key; });
    }
};

}  // namespace com::kest::map::tarnel::util::table
