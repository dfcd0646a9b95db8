#include "engine/access/NamedConstant.h"

#include <algorithm>
#include <functional>

namespace com::kest::quor::access {

namespace {

// Every cell a definer was given, sorted by address: lets handles from a host be checked before
// memory in front of their names is read. It only grows.
struct IssuedCell {
    QUOR_Constant cell;
    StringPool* pool;  // the category pool holding the cell's record
};

com::kest::base::KVector<IssuedCell>& issuedCells() {
    static com::kest::base::KVector<IssuedCell> cells;
    return cells;
}

// The first issued entry whose cell is not below c.
com::kest::base::KVector<IssuedCell>::iterator lowerIssued(QUOR_Constant c) {
    auto& cells = issuedCells();
    return std::lower_bound(cells.begin(), cells.end(), c,
                            [](const IssuedCell& e, QUOR_Constant key) { return std::less<>()(e.cell, key); });
}

const IssuedCell* findIssued(QUOR_Constant c) {
    auto it = lowerIssued(c);
    return it != issuedCells().end() && it->cell == c ? &*it : nullptr;
}

}  // namespace

StringPool& constantPool() {
    static StringPool pool(32, 2, sizeof(QUOR_Constant) + 1, true);
    return pool;
}

QUOR_Constant* handleSlot(const char* pooledName) {
    return constantPool().headerSlot<QUOR_Constant>(pooledName);
}

QUOR_Constant findConstant(const char* name) {
    const char* pooled = constantPool().find(name);
    return pooled == nullptr ? nullptr : *handleSlot(pooled);
}

const NamedConstant* constantRecord(QUOR_Constant c) {
    const IssuedCell* issued = findIssued(c);
    if (issued == nullptr || c->name == nullptr) return nullptr;
    return issued->pool->headerSlot<NamedConstant>(c->name);
}

const char* constantName(QUOR_Constant c) {
    return findIssued(c) == nullptr ? nullptr : c->name;
}

namespace detail {

void registerConstant(QUOR_Constant cell, const char* name, StringPool& categoryPool) {
    auto& cells = issuedCells();
    auto it = lowerIssued(cell);
    if (it != cells.end() && it->cell == cell) {
        it->pool = &categoryPool;
    } else {
        cells.insert(it, IssuedCell{cell, &categoryPool});
    }
    *handleSlot(constantPool().intern(name)) = cell;
}

void throwNullPointer() { throw std::runtime_error("Null pointer in 'push_back()'"); }

}  // namespace detail

}  // namespace com::kest::quor::access
