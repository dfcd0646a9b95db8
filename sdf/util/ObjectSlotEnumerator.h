#pragma once
// The enumerations of an SDFHashtable, one implementation for keys and values: live slots from the
// highest down, over the arrays the table had when the enumerator was made, then null.
#include <cstdint>

#include "sdf/util/OpenAddressing.h"
#include "sdf/util/SDFHashtable.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/util/Enumeration.h"

namespace com::kest::sdf::util {

template <class Self>
class ObjectSlotEnumerator : public java::lang::Extends<Self, java::lang::Object, java::util::Enumeration> {
public:
    ObjectSlotEnumerator(const ObjectSlotEnumerator&) = default;

    bool hasMoreElements() override {
        const SDFHashtable::SlotStates states = SDFHashtable::slotStates();
        return slots::cursorHasMore(index, limit, [&](std::int32_t i) { return live(states, i); });
    }

    java::lang::ObjectPtr nextElement() override {
        const SDFHashtable::SlotStates states = SDFHashtable::slotStates();
        const std::int32_t slot =
            slots::cursorNext(index, limit, [&](std::int32_t i) { return live(states, i); });
        if (slot < 0) return java::lang::ObjectPtr();
        return (valueSlots.isNull() ? keySlots : valueSlots)->data[slot];
    }

protected:
    // Hands out the keys when values is null.
    ObjectSlotEnumerator(const java::lang::ObjectArrayPtr& keys, const java::lang::ObjectArrayPtr& values)
        : index(keys->length), keySlots(keys), limit(keys->length), valueSlots(values) {}

    std::int32_t index;
    java::lang::ObjectArrayPtr keySlots;
    std::int32_t limit;
    java::lang::ObjectArrayPtr valueSlots;

private:
    bool live(const SDFHashtable::SlotStates& states, std::int32_t i) const {
        return states(keySlots->data[i].get()) == slots::State::Live;
    }
};

}  // namespace com::kest::sdf::util
