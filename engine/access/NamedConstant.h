#pragma once
// Named constants: the records behind the constants a host names through the C interface, the
// registry of all names, and the one category template every category is made from.
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "base/Containers.h"
#include "engine/base/StringPool.h"

// A constant's handle is the address of a library-owned cell holding its pooled name. Hosts see
// the struct only as an incomplete type.
struct QUOR_ConstantCell {
    const char* name;
};
typedef QUOR_ConstantCell* QUOR_Constant;

namespace com::kest::quor::access {

using base::StringPool;

// The record in front of a constant's pooled name in its category pool. One layout for every
// category, so the token in front of any constant's name can be read.
struct NamedConstant {
    std::uintptr_t value = 0;  // wide enough for the reference of a vehicle constant
    std::int32_t token = 0;
    com::kest::base::KString description;

    std::uint8_t byteValue() const { return static_cast<std::uint8_t>(value & 0xFFu); }
    std::int32_t intValue() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }
    const void* reference() const { return reinterpret_cast<const void*>(value); }
};

// Handles of one category in definition order, with a mark telling whether they are sorted.
struct ConstantList {
    com::kest::base::KVector<QUOR_Constant> handles;
    bool sorted = false;
};

// The registry of all constant names: 32 buckets, load factor 2, a handle slot in front of each name.
StringPool& constantPool();

// The handle slot in front of a name pooled in constantPool(); a null name gives one empty slot.
QUOR_Constant* handleSlot(const char* pooledName);

// The handle registered under the whole text of name; null for an unknown or null name.
QUOR_Constant findConstant(const char* name);

// The record of a handle that a definer was given; null for any other handle (the host's forged
// pointers, the mutex handle) and for a cell holding no name.
const NamedConstant* constantRecord(QUOR_Constant c);

// The name held by a handle that a definer was given; null otherwise.
const char* constantName(QUOR_Constant c);

namespace detail {
// Remembers cell as issued, with the pool its record lives in, and points name's registry entry
// at it.
void registerConstant(QUOR_Constant cell, const char* name, StringPool& categoryPool);
[[noreturn]] void throwNullPointer();
}  // namespace detail

enum class ValueKind { Byte, Int32, Ordinal, Reference };

// Traits of a category: struct { static constexpr ValueKind kind; static constexpr bool hasList; }.
// Every category pool: 16 buckets, load factor 2, a NamedConstant header, private copies.
template <typename Traits>
class ConstantCategory {
public:
    using Value = std::conditional_t<Traits::kind == ValueKind::Reference, const void*,
                                     std::conditional_t<Traits::kind == ValueKind::Int32, std::int32_t,
                                                        std::uint32_t>>;

    static StringPool& pool() { return holder().pool; }
    // Fixed when the pool is made, from the count of pools made so far: distinct per category.
    static std::int32_t token() { return holder().token; }
    // Set when the pool is made, cleared at exit just before it is destroyed.
    static bool alive() { return aliveFlag(); }

    // The record in front of a name of this pool; a null name gives an empty record.
    static NamedConstant* record(const char* pooledName) {
        return pool().template headerSlot<NamedConstant>(pooledName);
    }

    static ConstantList& list() {
        static_assert(Traits::hasList);
        static ConstantList handles;
        return handles;
    }

    // Byte categories keep the low byte of value.
    static QUOR_Constant define(QUOR_Constant cell, const char* name, Value value, std::string_view description) {
        if (cell == nullptr || name == nullptr) detail::throwNullPointer();
        const char* pooled = pool().intern(name);
        NamedConstant* rec = record(pooled);
        cell->name = pooled;
        if constexpr (Traits::kind == ValueKind::Reference) {
            rec->value = reinterpret_cast<std::uintptr_t>(value);
        } else if constexpr (Traits::kind == ValueKind::Byte) {
            rec->value = value & 0xFFu;
        } else {
            rec->value = static_cast<std::uint32_t>(value);
        }
        rec->token = token();
        rec->description.assign(description.data(), description.size());
        detail::registerConstant(cell, pooled, pool());
        if constexpr (Traits::hasList) {
            list().handles.push_back(cell);
            list().sorted = false;
        }
        return cell;
    }

private:
    struct Holder {
        StringPool pool{16, 2, sizeof(NamedConstant) + 1, true};
        std::int32_t token = static_cast<std::int32_t>(StringPool::constructedCount());
        Holder() { aliveFlag() = true; }
        ~Holder() {
            pool.template forEachSetHeader<NamedConstant>([](NamedConstant* r) { r->~NamedConstant(); });
            aliveFlag() = false;
        }
    };
    static Holder& holder() {
        static Holder h;
        return h;
    }
    static bool& aliveFlag() {
        static bool flag = false;
        return flag;
    }
};

}  // namespace com::kest::quor::access
