#pragma once
// The loaded tiles of one grid level: their keys, sorted ascending as signed 64-bit numbers and
// distinct, in an array that grows by doubling. A key holds the column in its high half and the
// row in its low half; sorting by the signed key orders by signed column, then unsigned row.
// A copy shares the key array.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/PrimitiveArray.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::map::tarnel::feature::loader {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(TileLayer, java::lang::ObjectPtr);
class TileLayer : public java::lang::Extends<TileLayer, java::lang::Object> {
    TOLV_CLASS(TileLayer, "com.kest.map.tarnel.feature.loader.TileLayer", None)
public:
    // Capacity 2, no keys.
    TileLayer();
    TileLayer(const TileLayer&) = default;
    ~TileLayer() override;

    // "[" and the keys in decimal separated by ", ", then "]".
    java::lang::StringPtr toString() override;

    // Inserted at its sorted place; a key already present changes nothing.
    virtual void add(std::int64_t k);
    virtual void add(std::int32_t column, std::int32_t row);
    virtual void addAll(const TileLayerPtr& other);
    virtual bool contains(std::int32_t column, std::int32_t row);
    virtual bool contains(std::int64_t k);
    // Count max(index, count) + 1, the keys from index on moved back by one; the capacity
    // doubles (from at least 1) until it fits. ArrayIndexOutOfBoundsException for a negative
    // index.
    virtual void insertAt(std::int32_t index, std::int64_t k);
    // Keeps, in order, the keys other lacks.
    virtual void removeAll(const TileLayerPtr& other);
    // Keeps, in order, the keys other also has.
    virtual void retainAll(const TileLayerPtr& other);
    virtual void remove(std::int64_t k);
    // Nothing for an index outside 0 .. count - 1.
    virtual void removeAt(std::int32_t index);

    // The key's index by bisection, or -1.
    std::int32_t indexOf(std::int64_t k) const;
    // A new array of c keys holding the first min(count, c). IllegalArgumentException for a
    // negative c.
    void setCapacity(std::int32_t c);
    std::int32_t capacity() const { return keys->length; }

    // Column in the high half, the row widened with its sign.
    static std::int64_t key(std::int32_t column, std::int32_t row) noexcept;
    static std::int32_t keyX(std::int64_t k) noexcept;
    static std::int32_t keyY(std::int64_t k) noexcept;

    java::lang::LongArrayPtr keys;
    std::int32_t count = 0;

private:
    // The bisection: found (index in *at), or not (the insertion place in *at).
    bool find(std::int64_t k, std::int32_t* at) const;
    // Keeps the keys whose presence in other equals keepPresent, walking both arrays once.
    void keepByPresence(const TileLayer& other, bool keepPresent);
};

}  // namespace com::kest::map::tarnel::feature::loader
