#pragma once
// The toolkit's map from object keys to object values: open addressing with linear probing over
// two parallel arrays, free and removed slots marked by two shared marker objects that are told
// apart by identity only. Takes no locks; its users guard it where they share it.
//
// The slot arithmetic fixes the enumeration order, and with it the order in which written
// configuration text lists a node's properties.
#include <cstdint>

#include "sdf/util/OpenAddressing.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/util/Enumeration.h"

namespace com::kest::sdf::util {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(SDFHashtable, java::lang::ObjectPtr);
class SDFHashtable : public java::lang::Extends<SDFHashtable, java::lang::Object> {
    TOLV_CLASS(SDFHashtable, "com.kest.sdf.util.SDFHashtable", Default)
public:
    // Capacity 11, load factor 75.
    SDFHashtable();
    // Error "Initial capacity is <= 0", then Error "Load Factor is <= 0".
    SDFHashtable(std::int32_t initialCapacity, std::int32_t loadFactor);
    // Arrays of its own holding every slot of the other (markers included): the same layout and
    // enumeration order. NullPointerException for null.
    explicit SDFHashtable(const SDFHashtablePtr& other);
    // The instance copy behind clone: the arrays are shared.
    SDFHashtable(const SDFHashtable& other) = default;
    ~SDFHashtable() override;

    // "{key=value, key=value}" from slot 0 up; "{}" when empty.
    java::lang::StringPtr toString() override;

    virtual std::int32_t size();
    virtual bool isEmpty();
    // Whether value's equals accepts the value of some slot, tried from the last slot down.
    // NullPointerException for a null value.
    virtual bool contains(const java::lang::ObjectPtr& value);
    // A key stored with a null value counts as absent.
    virtual bool containsKey(const java::lang::ObjectPtr& key);
    virtual std::int32_t hashIndex(const java::lang::ObjectPtr& key);
    virtual java::lang::ObjectPtr get(const java::lang::ObjectPtr& key);
    // Doubles the capacity and stores the live pairs again, from the highest old slot down.
    // OutOfMemoryError, with the table unchanged, when the capacity would pass 2^31 - 1.
    virtual void rehash();
    // The previous value or null. Rehashes first whenever count has reached threshold, also for a
    // key already present. Error "Inconsistent Hashtable", with the table unchanged, when there
    // is no room (only possible with a load factor above 100).
    virtual java::lang::ObjectPtr put(const java::lang::ObjectPtr& key, const java::lang::ObjectPtr& value);
    virtual java::lang::ObjectPtr remove(const java::lang::ObjectPtr& key);
    // The capacity stays.
    virtual void clear();
    // Enumerators over the arrays as they are now: live slots from the highest down, then null.
    virtual java::util::EnumerationPtr keys();
    virtual java::util::EnumerationPtr elements();
    virtual java::util::EnumerationPtr values();
    // New arrays of count elements in enumeration order.
    virtual java::lang::ObjectArrayPtr valuesToArray();
    virtual java::lang::ObjectArrayPtr keysToArray();

    // The markers of free and removed key slots.
    TOLV_STATIC_FIELD(const java::lang::StringPtr, FREE, makeMarker(u"FREE"))
    TOLV_STATIC_FIELD(const java::lang::StringPtr, REMOVED, makeMarker(u"REMOVED"))

    // Tells a key slot's state by the markers' identity; taken once per walk over the slots.
    struct SlotStates {
        const java::lang::Object* free;
        const java::lang::Object* removed;
        slots::State operator()(const java::lang::Object* key) const {
            if (key == free) return slots::State::Free;
            if (key == removed) return slots::State::Removed;
            return slots::State::Live;
        }
    };
    static SlotStates slotStates();

    // Null keys throw NullPointerException from put, get, remove and containsKey.
protected:
    java::lang::ObjectArrayPtr keySlots;
    java::lang::ObjectArrayPtr valueSlots;
    std::int32_t loadFactor = 0;
    std::int32_t count = 0;
    std::int32_t threshold = 0;

private:
    static java::lang::StringPtr makeMarker(const char16_t* text);
    // Key slots all free, value slots all null.
    static java::lang::ObjectArrayPtr freeSlots(std::int32_t capacity);
    // The slot holding the key, or -1. NullPointerException for a null key.
    std::int32_t findSlot(const java::lang::ObjectPtr& key);
    java::lang::ObjectArrayPtr toArray(const java::util::EnumerationPtr& e) const;
};

}  // namespace com::kest::sdf::util
