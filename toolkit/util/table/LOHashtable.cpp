#include "toolkit/util/table/LOHashtable.h"

namespace com::kest::map::tarnel::util::table {

LOHashtable::LOHashtable() = default;

LOHashtable::~LOHashtable() = default;

void LOHashtable::filter(const ObjectFilterPtr& f) {
    ::com::kest::sdf::util::nonNull(f);
    // The filter is outside code: the arrays stay alive and in bounds whatever it does.
    const java::lang::ByteArrayPtr walked = states;
    const java::lang::ObjectArrayPtr walkedValues = values;
    for (std::int32_t i = walked->length - 1; i >= 0; --i) {
        if (walked->data[i] != KeyedSlotState::LIVE || f->accept(walkedValues->data[i])) continue;
        if (walked == states && walked->data[i] == KeyedSlotState::LIVE) markRemoved(i);
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(LOHashtable)

}  // namespace com::kest::map::tarnel::util::table
