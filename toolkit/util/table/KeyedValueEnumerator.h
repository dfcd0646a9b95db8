#pragma once
// The value enumeration of the keyed tables, one implementation over the key width: live slots
// from the highest down, over the arrays the table had when the enumerator was made, then null.
// A slot is live by its state byte, so every key value, negative ones included, is enumerated.
#include <cstdint>

#include "sdf/util/OpenAddressing.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/util/Enumeration.h"

namespace com::kest::map::tarnel::util::table {

namespace java = ::tolv::base::java;

// The state bytes of the keyed tables' slots, kept apart from the keys.
struct KeyedSlotState {
    static constexpr std::int8_t FREE = -1;
    static constexpr std::int8_t REMOVED = -2;
    static constexpr std::int8_t LIVE = 1;

    static ::com::kest::sdf::util::slots::State of(std::int8_t state) {
        using ::com::kest::sdf::util::slots::State;
        if (state == LIVE) return State::Live;
        return state == REMOVED ? State::Removed : State::Free;
    }
};

template <class Self, class KeyArray>
class KeyedValueEnumerator : public java::lang::Extends<Self, java::lang::Object, java::util::Enumeration> {
public:
    using KeyArrayPtr = java::lang::TypedPtr<KeyArray, java::lang::ObjectPtr>;

    KeyedValueEnumerator(const KeyArrayPtr& keyArray, const java::lang::ByteArrayPtr& stateArray,
                         const java::lang::ObjectArrayPtr& valueArray)
        : index(keyArray->length),
          keys(keyArray),
          limit(keyArray->length),
          values(valueArray),
          states(stateArray) {}
    KeyedValueEnumerator(const KeyedValueEnumerator&) = default;

    bool hasMoreElements() override {
        return ::com::kest::sdf::util::slots::cursorHasMore(index, limit,
                                                            [this](std::int32_t i) { return live(i); });
    }

    java::lang::ObjectPtr nextElement() override {
        const std::int32_t slot = ::com::kest::sdf::util::slots::cursorNext(
            index, limit, [this](std::int32_t i) { return live(i); });
        return slot >= 0 ? values->data[slot] : java::lang::ObjectPtr();
    }

protected:
    std::int32_t index;
    KeyArrayPtr keys;
    std::int32_t limit;
    java::lang::ObjectArrayPtr values;
    java::lang::ByteArrayPtr states;

private:
    bool live(std::int32_t i) const { return states->data[i] == KeyedSlotState::LIVE; }
};

}  // namespace com::kest::map::tarnel::util::table
